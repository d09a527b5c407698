// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace ostrivel {

// The modal boxes the window shows. Every box goes through this seam so that tests can record
// what would have been shown instead of blocking on a dialog nobody closes.
class MessageBoxes {
  public:
    enum class Kind { Error, Information };

    virtual ~MessageBoxes() = default;
    // A modal box with one OK button; returns when the user has closed it.
    virtual void show(QWidget* parent, Kind kind, const QString& title, const QString& text) = 0;
    // The same box, whose text a screen reader speaks as `spoken`: what a bare number counts.
    virtual void showSpoken(QWidget* parent, Kind kind, const QString& title, const QString& text,
                            const QString& spoken) {
        (void)spoken;
        show(parent, kind, title, text);
    }
};

// Real message boxes: the stop icon for errors, the information icon otherwise.
std::unique_ptr<MessageBoxes> makeSystemMessageBoxes();

// The box that the real MessageBoxes show, not yet shown: wide enough that the window manager
// can show its whole title.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, MessageBoxes::Kind kind,
                                            const QString& title, const QString& text);
// Makes a screen reader speak the box's text as `spoken`, which says what the text shown is.
void speakMessageAs(QMessageBox& box, const QString& spoken);
// The least width a box titled `title` is given, in screen pixels.
int messageBoxMinimumWidth(const QString& title);
// A window's title as the desktop shows it: followed by the program's name ("Information —
// Ostrivel") unless it already ends with it.
QString titleAsShown(const QString& title);

// `message` ending in one full stop: one is added unless it has one already, as a reason from
// the system or the printing system often has.
QString withFullStop(const QString& message);

// The application's error box for an error that ends a handler: the message and a full stop,
// titled "Ostrivel", with the stop icon.
void showErrorBox(MessageBoxes& boxes, QWidget* parent, const QString& message);

}  // namespace ostrivel
