// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/run_status_bar_accessible.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QPointer>

#include "widgets/run_status_bar.h"

namespace ostrivel {

namespace {

using Panel = RunStatusBar::Panel;

// Child indexes follow the bar's slots: 0 is the progress panel and whatever else comes in is the
// cancel field. Callers stay within 0 and 1, through child()'s range check or a loop up to
// childCount().
Panel panelAt(int index) {
    return index == 0 ? Panel::Progress : Panel::Cancel;
}

// One panel of the status bar: no widget of its own, so its place, text and action are read
// from the bar each time they are asked for.
class StatusPanelAccessible : public QAccessibleInterface,
                              public QAccessibleTextInterface,
                              public QAccessibleActionInterface {
  public:
    StatusPanelAccessible(RunStatusBar* bar, Panel panel) : bar_(bar), panel_(panel) {}

    // The QPointer turns null when the bar is destroyed, which may happen while this interface is
    // still registered; text(), rect(), state() and doAction() test for it before they touch the
    // bar.
    bool isValid() const override { return bar_ != nullptr; }
    // With no QObject behind it, this interface is not found by object: the bar's interface
    // registers it by hand, and events name it by the bar and a child index.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent()->window(); }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return {};
        }
        if (t == QAccessible::Name) {
            // An empty panel falls back to a fixed translated name, so that it is not presented
            // without one.
            QString shown = bar_->panelText(panel_);
            if (!shown.isEmpty()) {
                return shown;
            }
            return panel_ == Panel::Progress
                       ? QCoreApplication::translate("ostrivel::RunStatusBar", "Progress")
                       : QCoreApplication::translate("ostrivel::RunStatusBar", "Cancel");
        }
        // Given even while the field shows no text, unlike toolTipAt(), which then returns
        // nothing.
        if (t == QAccessible::Description && panel_ == Panel::Cancel) {
            return bar_->cancelToolTip();
        }
        // The same text as the name, but without the fallback: an empty progress panel has an
        // empty value.
        if (t == QAccessible::Value && panel_ == Panel::Progress) {
            return bar_->panelText(panel_);
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        // panelRect() is in the bar's own coordinates while accessibility works in screen
        // coordinates; only the corner needs mapping.
        const QRect local = bar_->panelRect(panel_);
        return {bar_->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override {
        return panel_ == Panel::Progress ? QAccessible::StaticText : QAccessible::Button;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        // Validity is tested first, so the short circuit keeps isVisible() from being called
        // through a null pointer.
        state.invisible = !isValid() || !bar_->isVisible();
        state.readOnly = panel_ == Panel::Progress;
        return state;
    }
    // The result travels as void*, so each cast must first pick the right base: with several bases
    // their addresses differ within the object. Only the cancel field offers actions.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::ActionInterface && panel_ == Panel::Cancel) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    // The text, read only: no selection and no caret.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        // The end offset is exclusive: offsets 2 and 5 give three characters. mid() cuts a range
        // that runs past the end.
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override {
        // pressCancel() emits the same signal as a mouse press, so both reach the same handlers;
        // other action names are ignored.
        if (isValid() && actionName == pressAction()) {
            bar_->pressCancel();
        }
    }
    QStringList keyBindingsForAction(const QString& actionName) const override {
        if (actionName != pressAction()) {
            return {};
        }
        // This only names the key. The shortcut itself is set up in MainWindow, so a change of key
        // there has to be made here too.
        return {QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText)};
    }

  private:
    QString shown() const { return isValid() ? bar_->panelText(panel_) : QString(); }

    QPointer<RunStatusBar> bar_;
    Panel panel_;
};

QAccessibleInterface* statusBarFactory(const QString& className, QObject* object) {
    auto* bar = qobject_cast<RunStatusBar*>(object);
    // Returning null lets Qt go on to its other factories. The name compared includes the
    // namespace, as the meta-object gives it.
    if (bar == nullptr || className != QLatin1String(RunStatusBar::staticMetaObject.className())) {
        return nullptr;
    }
    return new RunStatusBarAccessible(bar);
}

}  // namespace

RunStatusBarAccessible::RunStatusBarAccessible(RunStatusBar* bar)
    : QAccessibleWidget(bar, QAccessible::StatusBar,
                        QCoreApplication::translate("ostrivel::RunStatusBar", "Status")) {}

RunStatusBarAccessible::~RunStatusBarAccessible() {
    // The panels' interfaces have no QObject whose end would remove them from Qt's cache, so they
    // are deleted here; an id of 0 was never registered.
    for (const QAccessible::Id id : panels_) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

RunStatusBar* RunStatusBarAccessible::bar() const {
    return static_cast<RunStatusBar*>(widget());
}

int RunStatusBarAccessible::childCount() const {
    return static_cast<int>(panels_.size());
}

QAccessibleInterface* RunStatusBarAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    // A reference, so the id assigned below is stored in the array and later calls return the same
    // interface. Registering hands the new object to Qt's cache.
    QAccessible::Id& id = panels_[static_cast<std::size_t>(index)];
    if (id == 0) {
        id = QAccessible::registerAccessibleInterface(
            new StatusPanelAccessible(bar(), panelAt(index)));
    }
    return QAccessible::accessibleInterface(id);
}

int RunStatusBarAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (int i = 0; i < childCount(); ++i) {
        // The test for 0 comes first because child() would create the missing interface; a panel
        // without one cannot be the one sought.
        if (panels_[static_cast<std::size_t>(i)] != 0 && this->child(i) == child) {
            return i;
        }
    }
    return -1;
}

QAccessibleInterface* RunStatusBarAccessible::childAt(int x, int y) const {
    // With the default widths, a local x of 600 falls in the cancel field, which starts at 580,
    // and 700 in neither panel, which gives null.
    const QPoint local = bar()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < childCount(); ++i) {
        if (bar()->panelRect(panelAt(i)).contains(local)) {
            return child(i);
        }
    }
    return nullptr;
}

void installRunStatusBarAccessibility() {
    // The static's initializer runs once, so further bars do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(statusBarFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace ostrivel
