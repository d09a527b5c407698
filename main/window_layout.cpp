// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/window_layout.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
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

const GroupRow kGroups[] = {
    {&W::directoriesGroup, "directoriesGroup", " Directories ", {12, 16, 253, 273}},
    {&W::drivesGroup, "drivesGroup", " Drives ", {12, 300, 253, 49}},
    {&W::patternGroup, "patternGroup", " Files to include: ", {12, 368, 253, 45}},
    {&W::filesGroup, "filesGroup", " Files in Current Directory ", {432, 16, 245, 397}},
    {&W::subdirectoriesGroup, "subdirectoriesGroup", "", {12, 432, 253, 61}},
    {&W::fieldsGroup, "fieldsGroup", " File Information ", {284, 16, 129, 129}},
    {&W::fontGroup, "fontGroup", " Font ", {284, 444, 277, 49}},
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
     "&Include subdirectories", true, {8, 16, 169, 17}},
    {&W::directoriesOnlyCheck, &W::subdirectoriesGroup, "directoriesOnlyCheck",
     "List directories &only (no files)", false, {8, 36, 201, 17}},
    {&W::shortNameCheck, &W::fieldsGroup, "shortNameCheck", "&Short Name", true, {8, 24, 109, 17}},
    {&W::longNameCheck, &W::fieldsGroup, "longNameCheck", "&Long Name", true, {8, 44, 109, 17}},
    {&W::sizeCheck, &W::fieldsGroup, "sizeCheck", "Si&ze", true, {8, 64, 109, 17}},
    {&W::dateCheck, &W::fieldsGroup, "dateCheck", "&Date/Time", true, {8, 84, 105, 17}},
    {&W::attributesCheck, &W::fieldsGroup, "attributesCheck", "&Attributes", true,
     {8, 104, 105, 17}},
};
// clang-format on

struct RadioRow {
    Slot<ChoiceGroupBox> slot = nullptr;
    const char* name = nullptr;
    const char* title = nullptr;
    std::initializer_list<const char*> items;
    int columns = 1;
    QRect design;
};

// clang-format off
const RadioRow kRadioGroups[] = {
    {&W::sortFieldGroup, "sortFieldGroup", " Sort By ",
     {"Short Name", "Long Name", "Extension", "Size", "Date/Time"}, 1, {284, 156, 133, 117}},
    {&W::sortOrderGroup, "sortOrderGroup", " Sort Order ",
     {"Ascending", "Descending"},                                   1, {284, 284, 133, 65}},
    {&W::columnsGroup,   "columnsGroup",   "Columns",
     {"1", "2", "4"},                                               3, {284, 364, 133, 49}},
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
        auto* group = made<QGroupBox>(row.name, QString::fromLatin1(row.caption), client);
        group->setGeometry(scale.rect(row.design));
        c.*row.slot = group;
    }
    for (const CheckRow& row : kChecks) {
        auto* box = made<QCheckBox>(row.name, QString::fromLatin1(row.caption), c.*row.group);
        placeCheckBox(box, scale.rect(row.design));
        box->setChecked(row.checked);
        c.*row.slot = box;
    }
    for (const RadioRow& row : kRadioGroups) {
        QStringList items;
        for (const char* item : row.items) {
            items << QString::fromLatin1(item);
        }
        auto* group = made<ChoiceGroupBox>(row.name, QString::fromLatin1(row.title), items,
                                           row.columns, client);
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
    c.printButton = made<IconButton>("printButton", QStringLiteral("&Print"),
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

// A group whose caption the style draws wider than the group (a bold caption, say) grows to its
// right as far as the next control, keeping its place.
void fitCaptions(QWidget* client, const DesignScale& scale) {
    const QList<QWidget*> controls = client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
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
        if (needed <= group->width()) {
            continue;
        }
        int limit = client->width() - scale.toScreen(12);
        for (const QWidget* other : controls) {
            const QRect g = other->geometry();
            const bool beside =
                g.top() < group->geometry().bottom() && g.bottom() > group->geometry().top();
            if (other != group && beside && g.left() > group->x()) {
                limit = std::min(limit, g.left() - scale.toScreen(4));
            }
        }
        group->resize(std::max(group->width(), std::min(needed, limit - group->x())),
                      group->height());
    }
}

// The access keys of the lists and the font box, in their group's captions; every other letter
// is taken by a control or a menu already.
void giveAccessKeys(const WindowControls& c) {
    c.directoriesGroup->setTitle(QStringLiteral(" Di&rectories "));
    c.filesGroup->setTitle(QStringLiteral(" Fil&es in Current Directory "));
    c.fontGroup->setTitle(QStringLiteral(" Fo&nt "));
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

WindowControls layOutControls(QWidget* client, const DesignScale& scale, BrowseSource& source) {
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
    fitCaptions(client, scale);
    if (grown > 0) {
        shiftDown(controls.statusBar, grown);
        client->setFixedSize(client->width(), client->height() + grown);
    }
    controls.statusBar->setPanelWidths(scale.toScreen(kProgressPanelWidth), scale.toScreen(100));
    chainTabOrder(controls);
    giveAccessKeys(controls);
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
    controls.fileMenu = bar->addMenu(QStringLiteral("&File"));
    controls.fileMenu->setObjectName(QStringLiteral("fileMenu"));
    controls.printAction =
        addAction(controls.fileMenu, "printAction", QString::fromUtf8("&Print\u2026"),
                  {QKeySequence(Qt::CTRL | Qt::Key_P)});
    controls.previewAction =
        addAction(controls.fileMenu, "previewAction", QString::fromUtf8("Print Pre&view\u2026"),
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)});
    controls.exportAction =
        addAction(controls.fileMenu, "exportAction", QString::fromUtf8("&Export Listing\u2026"),
                  {QKeySequence(Qt::CTRL | Qt::Key_E)});
    controls.fileMenu->addSeparator();
    controls.exitAction = addAction(controls.fileMenu, "exitAction", QStringLiteral("E&xit"));

    controls.viewMenu = bar->addMenu(QStringLiteral("&View"));
    controls.viewMenu->setObjectName(QStringLiteral("viewMenu"));
    controls.refreshAction = addAction(controls.viewMenu, "refreshAction",
                                       QStringLiteral("&Refresh"), {QKeySequence(Qt::Key_F5)});
    // Backspace goes up only where it deletes nothing: text boxes take it first.
    controls.upAction =
        addAction(controls.viewMenu, "upAction", QStringLiteral("&Up One Folder"),
                  {QKeySequence(Qt::ALT | Qt::Key_Up), QKeySequence(Qt::Key_Backspace)});

    controls.helpMenu = bar->addMenu(QStringLiteral("&Help"));
    controls.helpMenu->setObjectName(QStringLiteral("helpMenu"));
    controls.contentsAction = controls.helpMenu->addAction(QStringLiteral("&Contents"));
    controls.contentsAction->setObjectName(QStringLiteral("contentsAction"));
    controls.helpSeparator = controls.helpMenu->addSeparator();
    controls.helpSeparator->setObjectName(QStringLiteral("helpSeparator"));
    controls.aboutAction = controls.helpMenu->addAction(QStringLiteral("&About"));
    controls.aboutAction->setObjectName(QStringLiteral("aboutAction"));
}

}  // namespace ostrivel
