#include "ui/toolkit/row_view.h"

#include <algorithm>

namespace paramkey::ui {

void RowView::SetViewport(float top, float height) {
  viewTop_ = top;
  viewHeight_ = std::max(0.0f, height);
  hasViewport_ = true;
}

bool RowView::Wanted(const ControlState& control) const {
  if (&control == focus_) return true;
  if (!hasViewport_) return false;
  const float top = viewTop_ - kRealiseMargin;
  const float bottom = viewTop_ + viewHeight_ + kRealiseMargin;
  return control.Top() + control.Height() >= top && control.Top() <= bottom;
}

void RowView::Moved(ControlState& control) {
  if (std::find(cameSince_.begin(), cameSince_.end(), &control) == cameSince_.end()) Moved();
}

void RowView::MemberAdded(ControlState& control) {
  if (byTopValid_) {
    cameSince_.push_back(&control);
    ++byTopCount_;
  }
  if (!tabValid_) return;
  ++tabCount_;
  if (!control.TakesFocus()) return;
  // Where the window put it: at the end, or among rows made when needed, after the last
  // member of a lower or the same index (the design's controls have index 0 or 1).
  auto at = tabOrder_.end();
  if (window_.RowsWhenNeeded())
    while (at != tabOrder_.begin() && (*(at - 1))->Index() > control.Index()) --at;
  const auto place = static_cast<size_t>(at - tabOrder_.begin());
  tabOrder_.insert(at, &control);
  if (place <= tabAt_) ++tabAt_;
}

void RowView::IndexByTop() const {
  const auto higher = [](const ControlState* a, const ControlState* b) {
    return a->Top() < b->Top();
  };
  // A member the view was not told of: made anew.
  if (byTopCount_ != window_.Controls().size()) byTopValid_ = false;
  if (byTopValid_) {
    for (ControlState* came : cameSince_) {
      byTop_.insert(std::upper_bound(byTop_.begin(), byTop_.end(), came, higher), came);
      tallest_ = std::max(tallest_, came->Height());
    }
    cameSince_.clear();
    return;
  }
  cameSince_.clear();
  byTop_ = window_.Controls();
  byTopCount_ = byTop_.size();
  // A list's rows come after the design's controls, each row below the one before: only
  // the design's few need sorting, then the two runs are merged (both stable).
  auto rows = byTop_.end();
  if (rows != byTop_.begin()) --rows;
  while (rows != byTop_.begin() && !higher(*rows, *(rows - 1))) --rows;
  std::stable_sort(byTop_.begin(), rows, higher);
  std::inplace_merge(byTop_.begin(), rows, byTop_.end(), higher);
  tallest_ = 0;
  for (const ControlState* c : byTop_) tallest_ = std::max(tallest_, c->Height());
  byTopValid_ = true;
}

std::vector<ControlState*> RowView::WantedControls() const {
  std::vector<ControlState*> wanted;
  if (hasViewport_) {
    // The rows made when needed are needed now; their controls are among those wanted.
    makingInView_ = true;
    window_.MakeRowsBetween(viewTop_ - kRealiseMargin, viewTop_ + viewHeight_ + kRealiseMargin);
    makingInView_ = false;
    IndexByTop();
    // A control reaches into the band when its top lies at most its height above it.
    const float from = viewTop_ - kRealiseMargin - tallest_;
    const float to = viewTop_ + viewHeight_ + kRealiseMargin;
    auto it = std::lower_bound(byTop_.begin(), byTop_.end(), from,
                               [](const ControlState* c, float y) { return c->Top() < y; });
    for (; it != byTop_.end() && (*it)->Top() <= to; ++it)
      if (*it != focus_ && Wanted(**it)) wanted.push_back(*it);
  }
  if (focus_) wanted.push_back(focus_);
  return wanted;
}

void RowView::IndexTabOrder() const {
  if (tabValid_ && tabCount_ == window_.Controls().size()) return;
  tabOrder_ = window_.TabOrder();
  tabCount_ = window_.Controls().size();
  tabAt_ = 0;
  tabValid_ = true;
}

ControlState* RowView::NextFocus(bool forward) const {
  window_.MakeRowsBeside(focus_);
  IndexTabOrder();
  const size_t n = tabOrder_.size();
  if (n == 0) return nullptr;
  // Without a focus in the order, Tab starts at its beginning and Shift+Tab at its end.
  size_t at = forward ? n - 1 : 0;
  if (focus_) {
    if (tabAt_ < n && tabOrder_[tabAt_] == focus_) {
      at = tabAt_;
    } else {
      const auto found = std::find(tabOrder_.begin(), tabOrder_.end(), focus_);
      if (found != tabOrder_.end()) at = static_cast<size_t>(found - tabOrder_.begin());
    }
  }
  for (size_t step = 1; step <= n; ++step) {
    const size_t next = forward ? (at + step) % n : (at + n - step) % n;
    if (tabOrder_[next]->Visible()) {
      tabAt_ = next;
      return tabOrder_[next];
    }
  }
  return nullptr;
}

float RowView::TopShowing(const ControlState& control, float room) const {
  const float top = control.Top() - room;
  const float bottom = control.Top() + control.Height() + room;
  if (top < viewTop_) return std::max(0.0f, top);
  if (bottom > viewTop_ + viewHeight_) return std::max(0.0f, bottom - viewHeight_);
  return viewTop_;
}

}  // namespace paramkey::ui
