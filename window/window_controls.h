// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Holds pointers to the window's widgets, menus and actions, filled in two steps: layOutControls()
// creates the widgets and returns the struct, then addMenus() sets the menus and actions in it. A
// field is null until its step has set it. Copies point to the same objects, and destroying one
// deletes nothing.
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;

namespace ostrivel {

class FolderList;
class MountChooser;
class FileList;
class IconButton;
class ChoiceGroupBox;
class RunStatusBar;

// The main window's controls. The window owns them through Qt's parent chain; the settings read
// them, and tests reach them through the window's controls().
struct WindowControls {
    // The layout's tables reach many of these fields through pointers to members, so a field's
    // type must match the one its table names.
    QGroupBox* directoriesGroup = nullptr;
    FolderList* directoryList = nullptr;
    QGroupBox* drivesGroup = nullptr;
    MountChooser* mountChooser = nullptr;
    QGroupBox* patternGroup = nullptr;
    QLineEdit* patternEdit = nullptr;
    QGroupBox* filesGroup = nullptr;
    FileList* fileList = nullptr;

    QGroupBox* subdirectoriesGroup = nullptr;
    QCheckBox* includeSubdirectoriesCheck = nullptr;
    QCheckBox* directoriesOnlyCheck = nullptr;
    QGroupBox* fieldsGroup = nullptr;
    QCheckBox* shortNameCheck = nullptr;
    QCheckBox* longNameCheck = nullptr;
    QCheckBox* sizeCheck = nullptr;
    QCheckBox* dateCheck = nullptr;
    QCheckBox* attributesCheck = nullptr;
    ChoiceGroupBox* sortFieldGroup = nullptr;
    ChoiceGroupBox* sortOrderGroup = nullptr;
    // The checked index is not the column count: indexes 0, 1 and 2 stand for 1, 2 and 4 columns.
    ChoiceGroupBox* columnsGroup = nullptr;

    QGroupBox* fontGroup = nullptr;
    QComboBox* fontBox = nullptr;
    QComboBox* fontSizeBox = nullptr;
    IconButton* printButton = nullptr;
    RunStatusBar* statusBar = nullptr;

    QMenu* fileMenu = nullptr;
    QAction* printAction = nullptr;
    QAction* previewAction = nullptr;
    QAction* exportAction = nullptr;
    QAction* exitAction = nullptr;
    QMenu* viewMenu = nullptr;
    QAction* refreshAction = nullptr;
    QAction* upAction = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* contentsAction = nullptr;
    QAction* helpSeparator = nullptr;
    QAction* aboutAction = nullptr;
};

}  // namespace ostrivel
