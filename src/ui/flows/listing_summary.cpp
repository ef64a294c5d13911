#include "ui/flows/listing_summary.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace tarnwick {

namespace {

std::size_t count_missing(const std::set<std::string>& from, const std::set<std::string>& in) {
    return static_cast<std::size_t>(std::count_if(
        from.begin(), from.end(), [&in](const std::string& id) { return !in.contains(id); }));
}

QString hidden_part(std::size_t hidden) {
    return QCoreApplication::translate("ListingSummary", "(%1 leere ausgeblendet)").arg(hidden);
}

}  // namespace

QString listing_line(std::size_t packages, std::size_t flows) {
    return QCoreApplication::translate("ListingSummary", "%1 Packages mit %2 Artefakten")
        .arg(packages)
        .arg(flows);
}

QString cached_listing_line(std::size_t packages, std::size_t flows,
                            std::optional<std::int64_t> age_minutes) {
    QString age;
    if (age_minutes && *age_minutes != 0) {
        age = QCoreApplication::translate("ListingSummary", " (Cache: %1 Min.)").arg(*age_minutes);
    }
    return listing_line(packages, flows) + age +
           QCoreApplication::translate("ListingSummary", " - Aktualisiere im Hintergrund...");
}

QString first_load_line(std::size_t packages, std::size_t flows, std::size_t hidden) {
    QString line = listing_line(packages, flows);
    if (hidden > 0) {
        line += QLatin1Char(' ') + hidden_part(hidden);
    }
    return line;
}

QString refresh_summary_line(const ListingChange& change) {
    QStringList parts{listing_line(change.new_packages, change.new_flows)};
    if (change.hidden > 0) {
        parts << hidden_part(change.hidden);
    }
    QStringList delta;
    if (const auto added = count_missing(change.new_package_ids, change.old_package_ids)) {
        delta << QCoreApplication::translate("ListingSummary", "+%1 neu").arg(added);
    }
    if (const auto removed = count_missing(change.old_package_ids, change.new_package_ids)) {
        delta << QCoreApplication::translate("ListingSummary", "-%1 entfernt").arg(removed);
    }
    if (change.new_flows != change.old_flows) {
        const auto difference = static_cast<std::int64_t>(change.new_flows) -
                                static_cast<std::int64_t>(change.old_flows);
        delta << (difference > 0 ? QCoreApplication::translate("ListingSummary", "+%1 Artefakte")
                                 : QCoreApplication::translate("ListingSummary", "%1 Artefakte"))
                     .arg(difference);
    }
    if (!delta.isEmpty()) {
        parts << QLatin1Char('[') + delta.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return parts.join(QLatin1Char(' '));
}

QString offline_line(std::size_t packages) {
    return QCoreApplication::translate("ListingSummary", "%1 Packages (Offline-Modus)")
        .arg(packages);
}

}  // namespace tarnwick
