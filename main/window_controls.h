/*
 * Gathers pointers to the main window's widgets, menus and actions, null until they are assigned.
 * layOutControls fills in the widgets and returns the struct by value; addMenus later fills in the
 * menu part. Copies point to the same objects, and destroying one deletes no widget.
 */
#pragma once

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;

namespace ostrivel {

class DirectoryListBox;
class DriveComboBox;
class FileListBox;
class IconButton;
class RadioGroup;
class StatusPanels;

// The main window's controls. The window owns them through Qt's parent chain; the settings read
// them, and tests reach them through the window's controls().
struct WindowControls {
    QGroupBox* directoriesGroup = nullptr;
    DirectoryListBox* directoryList = nullptr;
    QGroupBox* drivesGroup = nullptr;
    DriveComboBox* driveBox = nullptr;
    QGroupBox* patternGroup = nullptr;
    QLineEdit* patternEdit = nullptr;
    QGroupBox* filesGroup = nullptr;
    FileListBox* fileList = nullptr;

    QGroupBox* subdirectoriesGroup = nullptr;
    QCheckBox* includeSubdirectoriesCheck = nullptr;
    QCheckBox* directoriesOnlyCheck = nullptr;
    QGroupBox* fieldsGroup = nullptr;
    QCheckBox* shortNameCheck = nullptr;
    QCheckBox* longNameCheck = nullptr;
    QCheckBox* sizeCheck = nullptr;
    QCheckBox* dateCheck = nullptr;
    QCheckBox* attributesCheck = nullptr;
    RadioGroup* sortFieldGroup = nullptr;
    RadioGroup* sortOrderGroup = nullptr;
    // The checked index is not the column count: the buttons read 1, 2 and 4, so index 2 means
    // four columns. Layout starts it at index 0.
    RadioGroup* columnsGroup = nullptr;

    QGroupBox* fontGroup = nullptr;
    QComboBox* fontBox = nullptr;
    QComboBox* fontSizeBox = nullptr;
    IconButton* printButton = nullptr;
    StatusPanels* statusPanels = nullptr;

    // Null from here down until addMenus has run.
    QMenu* fileMenu = nullptr;
    QAction* exitAction = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* contentsAction = nullptr;
    // Qt represents a menu separator as an action too.
    QAction* helpSeparator = nullptr;
    QAction* aboutAction = nullptr;
};

}  // namespace ostrivel
