// The Qt 6 Widgets backend of ui/toolkit. What every backend shares (the controls' state,
// registry, tab order, array members, the loaded and ended states) is ui/toolkit's
// toolkit_state.h; this backend mirrors that state onto widgets and forwards their events.
//
//  - QtToolkit (here): owns the QApplication (unless one exists already, as in tests), Qt's
//    German translation, the modal boxes and the event loop.
//  - QtWindow (qt_window.h): one top-level QWidget with a QMenuBar and a QScrollArea that
//    holds the controls at their twips positions; 15 twips are one device-independent pixel.
//  - QtControl (qt_control.h): one native widget per control, named like the control, so
//    "Tex(3)" is found with findChild; it hands the user's typing and clicks back.
// CreateToolkit (ui/toolkit/backend.h) is the entry point; SetDialogHook is for the tests.
#pragma once

#include <QIcon>
#include <QMetaObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "ui/toolkit/toolkit_state.h"

class QApplication;
class QDialog;
class QMessageBox;
class QTranslator;
class QWidget;

namespace paramkey::ui::qt {

// Called with every message box (a QMessageBox), input box (a QInputDialog) and question
// before writing (a QDialog named "Frage" with a QListWidget "Werte" and the buttons
// "Schreiben" and "Zurueck") once it is built, right before it runs modal. Tests answer the boxes
// from here, for instance by queuing a click on one of the box's buttons; an empty function removes
// the hook.
void SetDialogHook(std::function<void(QDialog&)> hook);

// 15 twips are one device-independent pixel; every position is rounded from its own twips
// value, so rows never drift by accumulated rounding.
int Px(float twips);

class QtToolkit final : public ToolkitState {
 public:
  QtToolkit(std::unique_ptr<QApplication> ownedApp, std::u16string title);
  ~QtToolkit() override;

  MessageAnswer MessageBox(const std::u16string& prompt, MessageButtons buttons) override;
  std::u16string InputBox(const std::u16string& prompt, const std::u16string& title,
                          const std::u16string& defaultText) override;
  QuestionAnswer AskBeforeWriting(const std::u16string& prompt,
                                  const std::vector<QuestionEntry>& entries) override;

  const QIcon& Icon() const { return icon_; }

 private:
  std::unique_ptr<WindowState> NewWindow(const WindowDesign& design,
                                         WindowHandler& handler) override;
  void RunLoop() override;
  void QuitLoop(int exitCode) override;
  QWidget* DialogParent() const;
  void PrepareBox(const std::u16string& prompt) override;
  void ShowPreparedBox(const std::u16string& prompt) override;

  std::unique_ptr<QApplication> ownedApp_;  // first member: outlives the windows
  // Qt's own texts (a text box's context menu, standard buttons) in German, like ours.
  std::unique_ptr<QTranslator> qtTexts_;
  QString title_;
  // Built whole at start-up, so that showing it when memory has run out builds nothing.
  std::unique_ptr<QMessageBox> outOfMemoryBox_;
  QIcon icon_;
  QMetaObject::Connection focusWatch_;
};

}  // namespace paramkey::ui::qt
