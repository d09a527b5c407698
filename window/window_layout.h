// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/window_controls.h"

class QMenuBar;
class QString;
class QWidget;

namespace ostrivel {

class BrowseSource;
class DesignScale;

// The status bar's progress panel, in design pixels; the cancel field lies right of it.
constexpr int kProgressPanelWidth = 580;

// Creates the window's controls on `client`, each where the layout's design pixels put it, with
// its caption and default, and chains them in the layout's tab order. The menus are left empty.
WindowControls layOutControls(QWidget* client, const DesignScale& scale, BrowseSource& source);

// The hint of the Columns group, on two lines: its tooltip, and its description for assistive
// technology.
QString columnsHint();

// Adds the File and Help menus to `bar` and records them in `controls`.
void addMenus(QMenuBar* bar, WindowControls& controls);

}  // namespace ostrivel
