// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ostrivel {

// The printing font's family, as both front ends choose it.

// The families as a user names them, sorted without regard to case, each once: Qt lists a family
// that several foundries make once per foundry ("Nimbus Sans [URW ]"), and a foundry's entry may
// hold only some of the family's styles (its italics, say), so each is listed by its plain name,
// under which Qt picks the regular and bold styles from whichever foundry has them.
QStringList plainFamilyNames(const QStringList& families);

// The installed families as fontconfig lists them, each once by its plain name: the names Qt's
// font database gives on this platform, read without a GUI application object, which the command
// line does without.
QStringList installedFamilies();

// The installed family that fontconfig gives for `name` when it is `name` itself or one of its
// metric-compatible substitutes (fontconfig's metric-alias rules: Liberation Sans or Arimo for
// Arial, Liberation Serif for Times New Roman, Liberation Mono for Courier New, Nimbus Sans for
// Helvetica), under its own name. nullopt when fontconfig would only fall back to a family of
// other metrics (a generic sans-serif).
std::optional<QString> metricCompatibleFamily(const QString& name);

// The substitute lookup, replaceable in tests.
using SubstituteLookup = std::function<std::optional<QString>(const QString& name)>;

// The default printing family among `installed`: "Arial" where a family of exactly that name is
// there, else Arial's metric-compatible substitute where that is there, else none (empty).
QString defaultFamily(const QStringList& installed,
                      const SubstituteLookup& substitute = metricCompatibleFamily);

// The family a user's `requested` name prints in: the installed family of that name (case
// ignored, in the database's spelling), else its metric-compatible substitute; nullopt when
// there is neither. An empty name stays empty (the device's default face).
std::optional<QString> familyFor(const QString& requested, const QStringList& installed,
                                 const SubstituteLookup& substitute = metricCompatibleFamily);

}  // namespace ostrivel
