#include "ui/qt/qt_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/qt/qt_control.h"

namespace paramkey::ui::qt {
namespace {

class ComboAccessible final : public QAccessibleWidget {
 public:
  explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {
    addControllingSignal(QStringLiteral("activated(int)"));
  }

  QString text(QAccessible::Text t) const override {
    const QComboBox& combo = Combo();
    switch (t) {
      case QAccessible::Name: {
        const QString name = combo.accessibleName();
        return name.isEmpty() ? combo.currentText() : name;
      }
      case QAccessible::Value:
        return combo.currentText();
      case QAccessible::Description:
        return combo.accessibleDescription();
      default:
        return QAccessibleWidget::text(t);
    }
  }

  // The list it drops is read as its child, the entry shown selected there.
  int childCount() const override { return QAccessibleWidget::childCount() + 1; }
  QAccessibleInterface* child(int index) const override {
    const int own = QAccessibleWidget::childCount();
    if (index == own) return QAccessible::queryAccessibleInterface(Combo().view());
    return QAccessibleWidget::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child && child->object() == Combo().view()) return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
  }

  // Labelled by the caption beside it, as a screen reader finds a text box's label.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    if (!(match & QAccessible::Label)) return found;
    if (QLabel* label = CaptionLabel())
      if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label))
        found.append({iface, QAccessible::Label});
    return found;
  }

 private:
  QComboBox& Combo() const { return *static_cast<QComboBox*>(widget()); }
  // The label of the same row, left of the box: its middle within the box's height.
  QLabel* CaptionLabel() const {
    const QComboBox& combo = Combo();
    const QWidget* parent = combo.parentWidget();
    if (!parent) return nullptr;
    const QRect box = combo.geometry();
    for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      const QRect at = label->geometry();
      if (label->isVisible() && at.right() < box.left() && at.center().y() >= box.top() &&
          at.center().y() <= box.bottom())
        return label;
    }
    return nullptr;
  }
};

}  // namespace

// ValueCombo has no meta object of its own: Qt asks for it as a QComboBox.
QAccessibleInterface* ValueComboAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String("QComboBox")) return nullptr;
  auto* combo = dynamic_cast<ValueCombo*>(object);
  return combo ? new ComboAccessible(combo) : nullptr;
}

void AnnounceValue(QComboBox& combo) {
  if (!QAccessible::isActive()) return;
  QAccessibleValueChangeEvent event(&combo, combo.currentText());
  QAccessible::updateAccessibility(&event);
}

}  // namespace paramkey::ui::qt
