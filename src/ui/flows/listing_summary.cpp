/*
 * Builds the translated status-line texts of a system's listing from plain counts. Counts pass
 * through plural_count into %Ln forms or are written with the current QLocale. Every line starts
 * from listing_line; with_hidden appends the hidden packages when there are any, and
 * refresh_summary_line appends what a refresh changed in brackets.
 */
#include "ui/flows/listing_summary.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>

#include "core/translated.h"

namespace tarnwick {

namespace {

// Counts the ids of `from` that `in` lacks: from {a, b, c} and in {b} give 2.
std::size_t count_missing(const std::set<std::string>& from, const std::set<std::string>& in) {
    return static_cast<std::size_t>(std::count_if(
        from.begin(), from.end(), [&in](const std::string& id) { return !in.contains(id); }));
}

// With no hidden packages the line comes back unchanged; otherwise it is wrapped with the hidden
// count.
QString with_hidden(const QString& line, std::size_t hidden) {
    if (hidden == 0) {
        return line;
    }
    return QCoreApplication::translate("ListingSummary", "%1 (%Ln leere ausgeblendet)", nullptr,
                                       plural_count(hidden))
        .arg(line);
}

// The sign picks the text and the magnitude picks the plural: -3 gives "-3 Artefakte", +1 "+1
// Artefakte" in its singular form. refresh_summary_line calls it only for a nonzero difference.
QString flow_difference(std::int64_t difference) {
    const auto size = static_cast<std::size_t>(difference < 0 ? -difference : difference);
    return difference > 0 ? QCoreApplication::translate("ListingSummary", "+%Ln Artefakte", nullptr,
                                                        plural_count(size))
                          : QCoreApplication::translate("ListingSummary", "-%Ln Artefakte", nullptr,
                                                        plural_count(size));
}

}  // namespace

QString listing_line(std::size_t packages, std::size_t flows) {
    return QCoreApplication::translate("ListingSummary", "%1 mit %2", "{packages} with {flows}")
        .arg(QCoreApplication::translate("ListingSummary", "%Ln Packages", nullptr,
                                         plural_count(packages)),
             QCoreApplication::translate("ListingSummary", "%Ln Artefakten",
                                         "the flows of a listing: {packages} with {flows}",
                                         plural_count(flows)));
}

QString cached_listing_line(std::size_t packages, std::size_t flows,
                            std::optional<std::int64_t> age_minutes) {
    // An unknown age and an age of 0 both give the line without the cache age.
    if (age_minutes && *age_minutes != 0) {
        return QCoreApplication::translate("ListingSummary",
                                           "%1 (Cache: %2 Min.) - Aktualisiere im Hintergrund...")
            .arg(listing_line(packages, flows), QLocale().toString(*age_minutes));
    }
    return QCoreApplication::translate("ListingSummary", "%1 - Aktualisiere im Hintergrund...")
        .arg(listing_line(packages, flows));
}

QString first_load_line(std::size_t packages, std::size_t flows, std::size_t hidden) {
    return with_hidden(listing_line(packages, flows), hidden);
}

// Old ids {a, b}, new ids {b, c, d} and flows going from 10 to 8 give the listing line followed by
// "[+2 neu, -1 entfernt, -2 Artefakte]".
QString refresh_summary_line(const ListingChange& change) {
    const QString line =
        with_hidden(listing_line(change.new_packages, change.new_flows), change.hidden);
    QStringList delta;
    if (const auto added = count_missing(change.new_package_ids, change.old_package_ids)) {
        delta << QCoreApplication::translate("ListingSummary", "+%1 neu")
                     .arg(QLocale().toString(static_cast<qulonglong>(added)));
    }
    if (const auto removed = count_missing(change.old_package_ids, change.new_package_ids)) {
        delta << QCoreApplication::translate("ListingSummary", "-%1 entfernt")
                     .arg(QLocale().toString(static_cast<qulonglong>(removed)));
    }
    // Flow counts are subtracted as signed values, because a refresh may find fewer flows than
    // before.
    if (change.new_flows != change.old_flows) {
        delta << flow_difference(static_cast<std::int64_t>(change.new_flows) -
                                 static_cast<std::int64_t>(change.old_flows));
    }
    // A refresh that changed nothing shows the plain listing line, with no empty brackets.
    if (delta.isEmpty()) {
        return line;
    }
    return QCoreApplication::translate("ListingSummary", "%1 [%2]", "{listing} [{changes}]")
        .arg(line, delta.join(QStringLiteral(", ")));
}

QString offline_line(std::size_t packages) {
    return QCoreApplication::translate("ListingSummary", "%Ln Packages (Offline-Modus)", nullptr,
                                       plural_count(packages));
}

}  // namespace tarnwick
