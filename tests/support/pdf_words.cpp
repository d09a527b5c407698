// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/pdf_words.h"

#include <QProcess>
#include <QRegularExpression>

namespace ostrivel::testing {

std::vector<PdfWord> pdfWords(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // An empty result stands for a failed run as well as for a PDF without words; a test expecting
    // no words cannot tell the two apart.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // One pattern matches page starts and words alike, so the matches come in document order and
    // each word belongs to the last page start before it: page, word, page, word gives pages 1 and
    // 2.
    static const QRegularExpression token(QStringLiteral(
        R"re(<page\b|<word xMin="(-?[\d.]+)" yMin="(-?[\d.]+)" xMax="(-?[\d.]+)" yMax="(-?[\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A page start fills none of the captures 1 to 5, so it must not reach the code that reads
        // them.
        if (m.captured(0).startsWith(u"<page")) {
            ++page;
            continue;
        }
        PdfWord word;
        word.page = page;
        word.xMin = m.captured(1).toDouble();
        word.yMin = m.captured(2).toDouble();
        word.xMax = m.captured(3).toDouble();
        word.yMax = m.captured(4).toDouble();
        word.text = m.captured(5);
        words.push_back(word);
    }
    return words;
}

}  // namespace ostrivel::testing
