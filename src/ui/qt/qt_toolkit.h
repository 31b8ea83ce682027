// The Qt 6 Widgets backend of ui/toolkit.
//
//  - QtToolkit: owns the QApplication (unless one exists already, as in tests), the windows
//    and the modal boxes, and ends the program.
//  - QtWindow (qt_window.h): one top-level QWidget with a QMenuBar and a QScrollArea that
//    holds the controls at their twips positions; 15 twips are one device-independent pixel.
//  - QtControl (qt_window.h): one native widget per control, named like the control, so
//    "Tex(3)" is found with findChild.
// CreateToolkit (ui/toolkit/backend.h) is the entry point; this header adds what tests need.
#pragma once

#include <functional>

class QDialog;

namespace paramkey::ui::qt {

// Called with every message box (a QMessageBox) and input box (a QInputDialog) once it is
// built, right before it runs modal. Tests answer the boxes from here, for instance by
// queuing a click on one of the box's buttons; an empty function removes the hook.
void SetDialogHook(std::function<void(QDialog&)> hook);

}  // namespace paramkey::ui::qt
