// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/window_layout.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <initializer_list>

#include "widgets/choice_group_box.h"
#include "widgets/combo_box_accessible.h"
#include "widgets/design_scale.h"
#include "widgets/file_list.h"
#include "widgets/folder_list.h"
#include "widgets/icon_button.h"
#include "widgets/mount_chooser.h"
#include "widgets/run_status_bar.h"

namespace ostrivel {

namespace {

// The browsing lists' line height, in design pixels.
constexpr int kListLineHeight = 16;

template <typename Control>
using Slot = Control* WindowControls::*;

// Rectangles are in design pixels, relative to the parent: the client area for the groups, the
// group for what stands inside one.
struct GroupRow {
    Slot<QGroupBox> slot = nullptr;
    const char* name = nullptr;
    const char* caption = nullptr;
    QRect design;
};

using W = WindowControls;

// The translation context of the window's own texts.
constexpr const char* kContext = "ostrivel::MainWindow";

QString translated(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

// A caption as the layout draws it: a space on either side of the words.
QString padded(const QString& caption) {
    return caption.isEmpty() ? caption : u' ' + caption + u' ';
}

// The name assistive technology gives a control with this caption: its words alone, without
// the access key's mark or the colon that leads to the field.
QString accessibleCaption(const QString& caption) {
    QString words;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;  // "&&" stands for one "&"; a single one marks the next letter
        }
        words += caption[i];
    }
    words = words.trimmed();
    if (words.endsWith(u':')) {
        words.chop(1);
    }
    return words.trimmed();
}

// The group captions carry the access keys of what stands inside them (the lists, the drive
// box, the pattern field, the font box): no two of the window's keys share a letter.
const GroupRow kGroups[] = {
    {&W::directoriesGroup,
     "directoriesGroup",
     QT_TRANSLATE_NOOP("ostrivel::MainWindow", "Di&rectories"),
     {12, 16, 253, 273}},
    {&W::drivesGroup,
     "drivesGroup",
     QT_TRANSLATE_NOOP("ostrivel::MainWindow", "Driv&es"),
     {12, 300, 253, 49}},
    {&W::patternGroup,
     "patternGroup",
     QT_TRANSLATE_NOOP("ostrivel::MainWindow", "Files to incl&ude:"),
     {12, 368, 253, 45}},
    {&W::filesGroup,
     "filesGroup",
     QT_TRANSLATE_NOOP("ostrivel::MainWindow", "Files in &Current Directory"),
     {432, 16, 245, 397}},
    {&W::subdirectoriesGroup, "subdirectoriesGroup", "", {12, 432, 253, 61}},
    {&W::fieldsGroup,
     "fieldsGroup",
     QT_TRANSLATE_NOOP("ostrivel::MainWindow", "File Information"),
     {284, 16, 129, 129}},
    {&W::fontGroup,
     "fontGroup",
     QT_TRANSLATE_NOOP("ostrivel::MainWindow", "Fo&nt"),
     {284, 444, 277, 49}},
};

struct CheckRow {
    Slot<QCheckBox> slot = nullptr;
    Slot<QGroupBox> group = nullptr;
    const char* name = nullptr;
    const char* caption = nullptr;
    bool checked = false;
    QRect design;
};

// clang-format off
const CheckRow kChecks[] = {
    {&W::includeSubdirectoriesCheck, &W::subdirectoriesGroup, "includeSubdirectoriesCheck",
     QT_TRANSLATE_NOOP("ostrivel::MainWindow", "&Include subdirectories"), true,
     {8, 16, 169, 17}},
    {&W::directoriesOnlyCheck, &W::subdirectoriesGroup, "directoriesOnlyCheck",
     QT_TRANSLATE_NOOP("ostrivel::MainWindow", "List directories &only (no files)"), false,
     {8, 36, 201, 17}},
    {&W::shortNameCheck, &W::fieldsGroup, "shortNameCheck",
     QT_TRANSLATE_NOOP("ostrivel::MainWindow", "&Short Name"), true, {8, 24, 109, 17}},
    {&W::longNameCheck, &W::fieldsGroup, "longNameCheck",
     QT_TRANSLATE_NOOP("ostrivel::MainWindow", "&Long Name"), true, {8, 44, 109, 17}},
    {&W::sizeCheck, &W::fieldsGroup, "sizeCheck",
     QT_TRANSLATE_NOOP("ostrivel::MainWindow", "Si&ze"), true, {8, 64, 109, 17}},
    {&W::dateCheck, &W::fieldsGroup, "dateCheck",
     QT_TRANSLATE_NOOP("ostrivel::MainWindow", "&Date/Time"), true, {8, 84, 105, 17}},
    {&W::attributesCheck, &W::fieldsGroup, "attributesCheck",
     QT_TRANSLATE_NOOP("ostrivel::MainWindow", "&Attributes"), true, {8, 104, 105, 17}},
};
// clang-format on

struct RadioRow {
    Slot<ChoiceGroupBox> slot = nullptr;
    const char* name = nullptr;
    const char* title = nullptr;
    std::initializer_list<const char*> items;
    int columns = 1;
    QRect design;
    // The layout draws a space on either side of the caption; Columns' caption has none.
    bool paddedTitle = true;
};

// clang-format off
const RadioRow kRadioGroups[] = {
    {&W::sortFieldGroup, "sortFieldGroup", QT_TRANSLATE_NOOP("ostrivel::MainWindow", "Sort &By"),
     {QT_TRANSLATE_NOOP("ostrivel::MainWindow", "Short Name"),
      QT_TRANSLATE_NOOP("ostrivel::MainWindow", "Long Name"),
      QT_TRANSLATE_NOOP("ostrivel::MainWindow", "Extension"),
      QT_TRANSLATE_NOOP("ostrivel::MainWindow", "Size"),
      QT_TRANSLATE_NOOP("ostrivel::MainWindow", "Date/Time")},  1, {284, 156, 133, 117}},
    {&W::sortOrderGroup, "sortOrderGroup", QT_TRANSLATE_NOOP("ostrivel::MainWindow", "Sor&t Order"),
     {QT_TRANSLATE_NOOP("ostrivel::MainWindow", "Ascending"),
      QT_TRANSLATE_NOOP("ostrivel::MainWindow", "Descending")},  1, {284, 284, 133, 65}},
    {&W::columnsGroup,   "columnsGroup",   QT_TRANSLATE_NOOP("ostrivel::MainWindow", "Colu&mns"),
     {"1", "2", "4"},                                               3, {284, 364, 133, 49}, false},
};
// clang-format on

// The controls of a type of their own, made one by one; only their places are data.
struct PlaceRow {
    const char* name = nullptr;
    QRect design;
};

// clang-format off
const PlaceRow kPlaces[] = {
    {"directoryList", {2, 18, 249, 244}},
    {"mountChooser",      {4, 19, 245, 22}},
    {"patternEdit",   {4, 17, 241, 24}},
    {"fileList",      {2, 18, 241, 372}},
    {"fontBox",       {4, 17, 213, 24}},
    {"fontSizeBox",   {220, 17, 53, 24}},
    {"printButton",   {600, 428, 77, 65}},
    {"statusBar",  {0, 504, 692, 25}},
};
// clang-format on

template <typename Control, typename... Args>
Control* made(const char* name, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)...);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The desktop's font may be wider than the one the layout was drawn for: a caption that would
// be cut grows its box up to the group's inner edge.
void placeCheckBox(QCheckBox* box, const QRect& at) {
    const QWidget* group = box->parentWidget();
    QRect placed = at;
    const int room = group->width() - at.left() - at.left() / 2;
    placed.setWidth(std::max(at.width(), std::min(box->sizeHint().width(), room)));
    box->setGeometry(placed);
}

void makeGroups(WindowControls& c, QWidget* client, const DesignScale& scale) {
    for (const GroupRow& row : kGroups) {
        const QString caption = translated(row.caption);
        auto* group = made<QGroupBox>(row.name, padded(caption), client);
        group->setAccessibleName(accessibleCaption(caption));
        group->setGeometry(scale.rect(row.design));
        c.*row.slot = group;
    }
    for (const CheckRow& row : kChecks) {
        auto* box = made<QCheckBox>(row.name, translated(row.caption), c.*row.group);
        placeCheckBox(box, scale.rect(row.design));
        box->setChecked(row.checked);
        c.*row.slot = box;
    }
    for (const RadioRow& row : kRadioGroups) {
        QStringList items;
        for (const char* item : row.items) {
            items << translated(item);
        }
        const QString title = translated(row.title);
        auto* group = made<ChoiceGroupBox>(row.name, row.paddedTitle ? padded(title) : title, items,
                                           row.columns, client);
        group->setAccessibleName(accessibleCaption(title));
        group->setGeometry(scale.rect(row.design));
        group->layOut(scale);
        group->setCheckedIndex(0);
        c.*row.slot = group;
    }
}

void makeOwnTypes(WindowControls& c, QWidget* client, BrowseSource& source) {
    c.directoryList = made<FolderList>("directoryList", source, c.directoriesGroup);
    c.mountChooser = made<MountChooser>("mountChooser", c.drivesGroup);
    c.patternEdit = made<QLineEdit>("patternEdit", QStringLiteral("*.*"), c.patternGroup);
    c.fileList = made<FileList>("fileList", source, c.filesGroup);
    c.fontBox = made<QComboBox>("fontBox", c.fontGroup);
    c.fontBox->setEditable(false);
    c.fontSizeBox = made<QComboBox>("fontSizeBox", c.fontGroup);
    c.fontSizeBox->setEditable(false);
    c.fontSizeBox->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                             QStringLiteral("11"), QStringLiteral("12")});
    c.printButton = made<IconButton>(
        "printButton", translated(QT_TRANSLATE_NOOP("ostrivel::MainWindow", "&Print")),
        QIcon(QStringLiteral(":/ostrivel/printer.svg")), client);
    c.statusBar = made<RunStatusBar>("statusBar", client);
}

void shiftDown(QWidget* widget, int pixels) {
    widget->move(widget->x(), widget->y() + pixels);
}

// Grows a group box downward, and the browsing list that fills it with it.
void growDown(QWidget* group, int pixels) {
    group->resize(group->width(), group->height() + pixels);
    for (auto* list : group->findChildren<BrowseListView*>(Qt::FindDirectChildrenOnly)) {
        list->placeInWholeLines(list->geometry().adjusted(0, 0, 0, pixels));
    }
}

// The height a check box needs: its line in the layout, or the indicator as the style draws it
// where that is taller (adwaita-qt's); as for the radio buttons, the size hint's padding is not.
int checkBoxHeight(const QCheckBox* box) {
    return std::max(box->height(),
                    box->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, box));
}

// A check box lower than its style's indicator would lose the indicator's bottom edge: it grows
// about its line's middle, within the group's contents, and each box below moves down as far as
// it takes to stay clear of the one above. Returns how far the lowest box now reaches below the
// group's contents; 0 when they fit.
int fitCheckBoxes(QGroupBox* group) {
    group->ensurePolished();
    QList<QCheckBox*> boxes = group->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly);
    if (boxes.isEmpty()) {
        return 0;
    }
    std::sort(boxes.begin(), boxes.end(),
              [](const QCheckBox* a, const QCheckBox* b) { return a->y() < b->y(); });
    int clear = std::min(group->contentsRect().top(), boxes.front()->y());  // the first free row
    for (QCheckBox* box : boxes) {
        const int needed = checkBoxHeight(box);
        if (needed > box->height() || box->y() < clear) {
            const int top = std::max(box->y() - (needed - box->height()) / 2, clear);
            box->setGeometry(box->x(), top, box->width(), needed);
        }
        clear = box->geometry().bottom() + 1;
    }
    return std::max(0, clear - 1 - group->contentsRect().bottom());
}

// Styles that draw radio buttons or check boxes taller than the layout's lines make the groups of
// the middle column taller; what stands below them moves down, and the groups beside them grow with
// them so the rows of the layout stay lined up. Returns how much taller the layout has become.
int fitMiddleColumn(const WindowControls& c, const DesignScale& scale) {
    int grown = 0;
    for (QGroupBox* group :
         {c.fieldsGroup, static_cast<QGroupBox*>(c.sortFieldGroup),
          static_cast<QGroupBox*>(c.sortOrderGroup), static_cast<QGroupBox*>(c.columnsGroup)}) {
        shiftDown(group, grown);
        auto* choice = qobject_cast<ChoiceGroupBox*>(group);
        const int extra = choice != nullptr ? choice->neededHeight(scale) - group->height()
                                            : fitCheckBoxes(group);
        if (extra > 0) {
            growDown(group, extra);
            grown += extra;
        }
        if (choice != nullptr) {
            choice->layOut(scale);
        }
    }
    if (grown > 0) {
        growDown(c.directoriesGroup, grown);
        growDown(c.filesGroup, grown);
        for (QWidget* below :
             {static_cast<QWidget*>(c.drivesGroup), static_cast<QWidget*>(c.patternGroup),
              static_cast<QWidget*>(c.subdirectoriesGroup), static_cast<QWidget*>(c.fontGroup),
              static_cast<QWidget*>(c.printButton)}) {
            shiftDown(below, grown);
        }
    }
    return grown;
}

// A size box whose style needs more room for "10" and its arrow takes it from the font box
// beside it, which has more than its names need.
void fitFontBoxes(const WindowControls& c) {
    const int extra = c.fontSizeBox->sizeHint().width() - c.fontSizeBox->width();
    if (extra <= 0) {
        return;
    }
    c.fontSizeBox->setGeometry(c.fontSizeBox->geometry().adjusted(-extra, 0, 0, 0));
    c.fontBox->resize(c.fontBox->width() - extra, c.fontBox->height());
}

// How far `group` may reach to its right: up to the next control beside it, or the client's
// margin.
int rightLimit(const QWidget* client, const QWidget* group, const DesignScale& scale) {
    int limit = client->width() - scale.toScreen(12);
    for (const QWidget* other : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = other->geometry();
        const bool beside =
            g.top() < group->geometry().bottom() && g.bottom() > group->geometry().top();
        if (other != group && beside && g.left() > group->x()) {
            limit = std::min(limit, g.left() - scale.toScreen(4));
        }
    }
    return limit;
}

void growRightTo(QWidget* client, QWidget* group, int needed, const DesignScale& scale) {
    if (needed <= group->width()) {
        return;
    }
    group->resize(
        std::max(group->width(), std::min(needed, rightLimit(client, group, scale) - group->x())),
        group->height());
}

// A group whose caption the style draws wider than the group (a bold caption, say) grows to its
// right as far as the next control, keeping its place.
void fitCaptions(QWidget* client, const DesignScale& scale) {
    for (QGroupBox* group : client->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        group->ensurePolished();
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = group->alignment();
        const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        // The caption's own width, in the font the style draws it in, after its place.
        const int needed =
            label.left() +
            std::max(label.width(),
                     group->fontMetrics().horizontalAdvance(QString(group->title()).remove(u'&'))) +
            scale.toScreen(4);
        growRightTo(client, group, needed, scale);
    }
}

// What a row of choices side by side needs: its first button's place and every button's own
// room, the gaps left out.
int rowNeeds(const ChoiceGroupBox& choice, const DesignScale& scale) {
    const int rows = (choice.count() + choice.columns() - 1) / choice.columns();
    int needed = choice.count() > 0 ? choice.button(0)->x() : 0;
    for (int i = 0; i < choice.count(); i += rows) {
        needed += choice.button(i)->sizeHint().width();
    }
    return needed + scale.toScreen(4);
}

// A caption of a check box or of a choice in a column that a translation makes longer than the
// layout's room grows its group to the right as far as the next control, and the buttons with
// it; a row of choices side by side (Columns') grows its group only where the style's buttons
// need more than the row has, and keeps the design's gaps elsewhere.
void fitButtonCaptions(QWidget* client, const DesignScale& scale) {
    for (QGroupBox* group : client->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        auto* choice = qobject_cast<ChoiceGroupBox*>(group);
        if (choice != nullptr && choice->columns() > 1) {
            growRightTo(client, group, rowNeeds(*choice, scale), scale);
            choice->layOut(scale);
            continue;
        }
        int needed = 0;
        for (const QAbstractButton* button :
             group->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
            needed = std::max(needed, button->x() + button->sizeHint().width() +
                                          std::max(scale.toScreen(4), button->x() / 2));
        }
        growRightTo(client, group, needed, scale);
        if (choice != nullptr) {
            choice->layOut(scale);
            continue;
        }
        for (QCheckBox* box : group->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly)) {
            placeCheckBox(box, box->geometry());
        }
    }
}

// What assistive technology says of the controls that have no caption of their own: the caption
// of the group they stand in, or what their value counts; the Columns hint, which the mouse finds
// in a tooltip, as a description.
void nameForAssistiveTechnology(const WindowControls& c) {
    c.directoryList->setAccessibleName(c.directoriesGroup->accessibleName());
    c.fileList->setAccessibleName(c.filesGroup->accessibleName());
    c.mountChooser->setAccessibleName(c.drivesGroup->accessibleName());
    c.patternEdit->setAccessibleName(c.patternGroup->accessibleName());
    c.fontBox->setAccessibleName(c.fontGroup->accessibleName());
    c.fontSizeBox->setAccessibleName(QCoreApplication::translate(
        "ostrivel::MainWindow", "Font size", "the size box beside the font box"));
    c.subdirectoriesGroup->setAccessibleName(QCoreApplication::translate(
        "ostrivel::MainWindow", "Subdirectories", "the group of the two check boxes"));
    for (QComboBox* box : {static_cast<QComboBox*>(c.mountChooser), c.fontBox, c.fontSizeBox}) {
        box->view()->setAccessibleName(box->accessibleName());
    }
    const int counts[] = {1, 2, 4};
    for (int i = 0; i < c.columnsGroup->count(); ++i) {
        const int columns = counts[i];
        c.columnsGroup->button(i)->setAccessibleName(QCoreApplication::translate(
            "ostrivel::MainWindow", "%n column(s)", "a choice of Columns", columns));
    }
    c.columnsGroup->setAccessibleDescription(columnsHint().replace(u'\n', u' '));
}

void place(QWidget* client, const DesignScale& scale) {
    for (const PlaceRow& row : kPlaces) {
        client->findChild<QWidget*>(QString::fromLatin1(row.name))
            ->setGeometry(scale.rect(row.design));
    }
}

// Tab order of the window's controls, and within each group of its children.
void chainTabOrder(const WindowControls& c) {
    QList<QWidget*> order = {c.directoryList,
                             c.mountChooser,
                             c.patternEdit,
                             c.includeSubdirectoriesCheck,
                             c.directoriesOnlyCheck,
                             c.shortNameCheck,
                             c.longNameCheck,
                             c.sizeCheck,
                             c.dateCheck,
                             c.attributesCheck};
    const auto addButtons = [&order](const ChoiceGroupBox* group) {
        for (int i = 0; i < group->count(); ++i) {
            order.append(group->button(i));
        }
    };
    addButtons(c.sortFieldGroup);
    addButtons(c.sortOrderGroup);
    order += {c.fontBox, c.fontSizeBox, c.printButton, c.fileList};
    addButtons(c.columnsGroup);
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

}  // namespace

QString columnsHint() {
    return QCoreApplication::translate(
        "ostrivel::MainWindow", "See online help for information\nabout restrictions on columns.");
}

WindowControls layOutControls(QWidget* client, const DesignScale& scale, BrowseSource& source) {
    // Before the boxes exist: Qt keeps the first accessible interface made for a widget.
    installComboBoxAccessibility();
    WindowControls controls;
    makeGroups(controls, client, scale);
    makeOwnTypes(controls, client, source);
    place(client, scale);
    for (BrowseListView* list : {static_cast<BrowseListView*>(controls.directoryList),
                                 static_cast<BrowseListView*>(controls.fileList)}) {
        list->setLineHeight(scale.toScreen(kListLineHeight));
        list->placeInWholeLines(list->geometry());
    }
    controls.printButton->setIconSide(scale.toScreen(32));
    // Where the style needs more room than the design gives, the boxes grow to fit; elsewhere
    // every control keeps the design's place.
    int grown = fitMiddleColumn(controls, scale);
    // The group of the bottom row grows downward, and the status bar moves down below it.
    if (const int below = fitCheckBoxes(controls.subdirectoriesGroup); below > 0) {
        growDown(controls.subdirectoriesGroup, below);
        grown += below;
    }
    fitFontBoxes(controls);
    fitButtonCaptions(client, scale);
    fitCaptions(client, scale);
    if (grown > 0) {
        shiftDown(controls.statusBar, grown);
        client->setFixedSize(client->width(), client->height() + grown);
    }
    controls.statusBar->setPanelWidths(scale.toScreen(kProgressPanelWidth), scale.toScreen(100));
    chainTabOrder(controls);
    nameForAssistiveTechnology(controls);
    return controls;
}

QAction* addAction(QMenu* menu, const char* name, const QString& text,
                   const QList<QKeySequence>& keys = {}) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    return action;
}

void addMenus(QMenuBar* bar, WindowControls& controls) {
    controls.fileMenu = bar->addMenu(QCoreApplication::translate("ostrivel::MainWindow", "&File"));
    controls.fileMenu->setObjectName(QStringLiteral("fileMenu"));
    controls.printAction = addAction(controls.fileMenu, "printAction",
                                     QCoreApplication::translate("ostrivel::MainWindow", "&Print…"),
                                     {QKeySequence(Qt::CTRL | Qt::Key_P)});
    controls.previewAction =
        addAction(controls.fileMenu, "previewAction",
                  QCoreApplication::translate("ostrivel::MainWindow", "Print Pre&view…"),
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)});
    controls.exportAction =
        addAction(controls.fileMenu, "exportAction",
                  QCoreApplication::translate("ostrivel::MainWindow", "&Export Listing…"),
                  {QKeySequence(Qt::CTRL | Qt::Key_E)});
    controls.fileMenu->addSeparator();
    controls.exitAction = addAction(controls.fileMenu, "exitAction",
                                    QCoreApplication::translate("ostrivel::MainWindow", "E&xit"));

    controls.viewMenu = bar->addMenu(QCoreApplication::translate("ostrivel::MainWindow", "&View"));
    controls.viewMenu->setObjectName(QStringLiteral("viewMenu"));
    controls.refreshAction =
        addAction(controls.viewMenu, "refreshAction",
                  QCoreApplication::translate("ostrivel::MainWindow", "&Refresh"),
                  {QKeySequence(Qt::Key_F5)});
    // Backspace goes up only where it deletes nothing: text boxes take it first.
    controls.upAction =
        addAction(controls.viewMenu, "upAction",
                  QCoreApplication::translate("ostrivel::MainWindow", "&Up One Folder"),
                  {QKeySequence(Qt::ALT | Qt::Key_Up), QKeySequence(Qt::Key_Backspace)});

    controls.helpMenu = bar->addMenu(QCoreApplication::translate("ostrivel::MainWindow", "&Help"));
    controls.helpMenu->setObjectName(QStringLiteral("helpMenu"));
    controls.contentsAction = controls.helpMenu->addAction(
        QCoreApplication::translate("ostrivel::MainWindow", "&Contents"));
    controls.contentsAction->setObjectName(QStringLiteral("contentsAction"));
    controls.helpSeparator = controls.helpMenu->addSeparator();
    controls.helpSeparator->setObjectName(QStringLiteral("helpSeparator"));
    controls.aboutAction =
        controls.helpMenu->addAction(QCoreApplication::translate("ostrivel::MainWindow", "&About"));
    controls.aboutAction->setObjectName(QStringLiteral("aboutAction"));
}

}  // namespace ostrivel
