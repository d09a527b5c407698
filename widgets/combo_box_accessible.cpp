// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/combo_box_accessible.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace ostrivel {

namespace {

// Presents a non-editable combo box to assistive technology as one control whose only child is its
// list view. Once installed, the factory is asked by Qt with an object and a class name, and a
// null answer leaves the object to other factories. The interface stores nothing itself: name,
// value, state and actions are worked out from the box and its view at each call.
QAccessibleInterface* comboBoxFactory(const QString& className, QObject* object) {
    auto* box = qobject_cast<QComboBox*>(object);
    // Qt tries an object's own class name first, then those of its base classes, so a QComboBox
    // subclass can still match here under the base name.
    if (box == nullptr || box->isEditable() || className != QLatin1String("QComboBox")) {
        return nullptr;
    }
    return new ComboBoxAccessible(box);
}

}  // namespace

ComboBoxAccessible::ComboBoxAccessible(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox) {
    addControllingSignal(QStringLiteral("activated(int)"));
}

QComboBox* ComboBoxAccessible::box() const {
    return static_cast<QComboBox*>(widget());
}

// Without a name of its own, the box is named by what it shows, as Qt names it.
QString ComboBoxAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? box()->currentText() : name;
    }
    if (t == QAccessible::Value) {
        return box()->currentText();
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State ComboBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = box()->view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
}

int ComboBoxAccessible::childCount() const {
    return 1;
}

QAccessibleInterface* ComboBoxAccessible::child(int index) const {
    return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Must agree with child(): the view is index 0, while null or another object gives -1.
    return child != nullptr && child->object() == box()->view() ? 0 : -1;
}

QStringList ComboBoxAccessible::actionNames() const {
    return {showMenuAction(), pressAction()};
}

void ComboBoxAccessible::doAction(const QString& actionName) {
    if (actionName != showMenuAction() && actionName != pressAction()) {
        return;
    }
    // Both actions toggle, so a press while the list is open closes it.
    if (box()->view()->isVisible()) {
        box()->hidePopup();
    } else {
        box()->showPopup();
    }
}

void installComboBoxAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(comboBoxFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace ostrivel
