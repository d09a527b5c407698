// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

#include "engine/layout/page_device.h"

namespace ostrivel::testing {

// A directory line the engine marked for the outline.
struct MarkedDirectory {
    int page = 0;
    int y = 0;
    QString path;
    friend bool operator==(const MarkedDirectory&, const MarkedDirectory&) = default;
};

// One drawn text with where and how it was drawn.
struct DrawnText {
    int page = 0;  // from 1
    int x = 0;
    int y = 0;
    bool bold = false;
    QString text;
    friend bool operator==(const DrawnText&, const DrawnText&) = default;
    // How a failed expectation shows it.
    friend void PrintTo(const DrawnText& t, std::ostream* out) {
        *out << "page " << t.page << " (" << t.x << "," << t.y << ")" << (t.bold ? " bold" : "")
             << " \"" << t.text.toStdString() << "\"";
    }
};

// A page device with fixed, simple metrics that writes everything down. Every character is
// `charWidth` pixels wide and every text `textHeightPx` high, whatever the face or style, so
// layout figures are the same on every machine; with `scaleWithFontSize` those are the metrics
// at 10 points and grow with the font size. The printable area is the paint rectangle of `sheet`
// at `resolution`: a Letter sheet held upright, printable to its edges, unless a test says other.
//
// The transcript holds one line per call ("begin", "page 2", "bold on", "text 150,150 \"...\"",
// "end", "abort"), for comparing with an expected text.
class RecordingDevice : public PageDevice {
  public:
    int resolution = 300;
    int charWidth = 10;
    int textHeightPx = 50;
    bool scaleWithFontSize = false;
    QPageLayout sheet{QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()};
    bool failBegin = false;     // begin throws "Printer selected is not valid"
    int throwOnTextNumber = 0;  // drawText number N (from 1) throws, 0 never

    std::vector<DrawnText> texts;
    std::vector<MarkedDirectory> marks;  // kept apart from the transcript
    QString documentTitle;
    QStringList transcript;
    QString fontName;
    int fontSize = 0;
    bool bold = false;
    int page = 0;
    bool open = false;
    int begun = 0;
    int ended = 0;
    int aborted = 0;

    void begin() override;
    void newPage() override;
    void finish() override;
    void abort() override;
    bool printing() const override { return open; }
    int pixelsX() const override { return resolution; }
    int pixelsY() const override { return resolution; }
    int printableWidth() const override;
    int printableHeight() const override;
    void setFontName(const QString& name) override;
    void setFontSize(int points) override;
    void setBold(bool on) override;
    void setDocumentTitle(const QString& title) override { documentTitle = title; }
    void markDirectory(const QString& path, int y) override;
    void drawText(int x, int y, const QString& text) override;
    int textWidth(const QString& text) override;
    int textHeight(const QString& text) override;

    // The texts drawn on one page, in drawing order.
    std::vector<DrawnText> onPage(int number) const;
    // Just the strings, in drawing order.
    QStringList strings() const;

  private:
    int scaled(int pixels) const;
};

}  // namespace ostrivel::testing
