// Inside the Qt backend: what a screen reader is told of a value's drop-down.
#pragma once

#include <QString>

class QAccessibleInterface;
class QComboBox;
class QObject;

namespace paramkey::ui::qt {

// For QAccessible::installFactory: a value's drop-down is named by its caption like a text
// box (Qt on Linux names a combo box by its value), its value is its value, its description
// the status line's text, and it is labelled by its caption's label.
QAccessibleInterface* ValueComboAccessible(const QString& className, QObject* object);

// A drop-down's value changed: a screen reader hears it.
void AnnounceValue(QComboBox& combo);

}  // namespace paramkey::ui::qt
