#include "ui/toolkit/control_blocks.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace paramkey::ui {

namespace {

// The blocks controls come from (ControlState::operator new). The toolkit runs on one
// thread, so they need no lock. Under the address sanitizer each control is a heap block of
// its own again, so that a control used after it went is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kControlBlocks = false;
#else
constexpr bool kControlBlocks = true;
#endif
constexpr size_t kBlockBytes = size_t{1} << 16;
constexpr size_t kSlotAlign = alignof(std::max_align_t);

struct Block;
// The blocks of one size of control (a backend's derived class) that have a free slot.
struct SizeClass {
  size_t size = 0;
  Block* open = nullptr;
};
struct FreeSlot {
  FreeSlot* next;
};
// At the start of each block, which is aligned to its size: a control finds its block from
// its own address.
struct Block {
  SizeClass* sizeClass;
  Block* prevOpen;
  Block* nextOpen;
  FreeSlot* freed;
  char* fresh;  // the first slot never handed out
  char* end;
  size_t live;
  bool isOpen;
};
constexpr size_t kBlockHeader = (sizeof(Block) + kSlotAlign - 1) / kSlotAlign * kSlotAlign;

SizeClass& ClassFor(size_t size) {
  // A backend has one or two classes of control; the recording double and the tests a few.
  // Never destroyed: a control may outlive the statics at the program's exit.
  static auto* classes = new std::vector<SizeClass*>;
  for (SizeClass* c : *classes)
    if (c->size == size) return *c;
  classes->push_back(new SizeClass{size, nullptr});
  return *classes->back();
}

void OpenBlock(Block& block) {
  SizeClass& sizeClass = *block.sizeClass;
  block.prevOpen = nullptr;
  block.nextOpen = sizeClass.open;
  if (sizeClass.open) sizeClass.open->prevOpen = &block;
  sizeClass.open = &block;
  block.isOpen = true;
}

void CloseBlock(Block& block) {
  if (block.prevOpen)
    block.prevOpen->nextOpen = block.nextOpen;
  else
    block.sizeClass->open = block.nextOpen;
  if (block.nextOpen) block.nextOpen->prevOpen = block.prevOpen;
  block.isOpen = false;
}

bool HasSlot(const Block& block) {
  return block.freed || block.fresh + block.sizeClass->size <= block.end;
}

void* TakeSlot(size_t size) {
  const size_t slot = (size + kSlotAlign - 1) / kSlotAlign * kSlotAlign;
  SizeClass& sizeClass = ClassFor(slot);
  Block* block = sizeClass.open;
  if (!block) {
    void* memory = ::operator new (kBlockBytes, std::align_val_t{kBlockBytes});
    block = new (memory) Block{&sizeClass,
                               nullptr,
                               nullptr,
                               nullptr,
                               static_cast<char*>(memory) + kBlockHeader,
                               static_cast<char*>(memory) + kBlockBytes,
                               0,
                               false};
    OpenBlock(*block);
  }
  void* taken;
  if (block->freed) {
    taken = block->freed;
    block->freed = block->freed->next;
  } else {
    taken = block->fresh;
    block->fresh += slot;
  }
  ++block->live;
  if (!HasSlot(*block)) CloseBlock(*block);
  return taken;
}

void GiveSlot(void* control) noexcept {
  auto* block = reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(control) &
                                         ~static_cast<uintptr_t>(kBlockBytes - 1));
  if (--block->live == 0) {
    if (block->isOpen) CloseBlock(*block);
    block->~Block();
    ::operator delete (block, std::align_val_t{kBlockBytes});
    return;
  }
  block->freed = new (control) FreeSlot{block->freed};
  if (!block->isOpen) OpenBlock(*block);
}

}  // namespace

void* NewControlMemory(size_t size) {
  if (!kControlBlocks || size > kBlockBytes / 8) return ::operator new(size);
  return TakeSlot(size);
}

void DeleteControlMemory(void* control, size_t size) noexcept {
  if (!kControlBlocks || size > kBlockBytes / 8) return ::operator delete(control);
  GiveSlot(control);
}

}  // namespace paramkey::ui
