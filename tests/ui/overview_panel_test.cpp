/*
 * Checks that the overview panel's progress label groups digits by the installed language's
 * locale. It uses a dot for German and a comma for English, with wording that differs between
 * running, stopped and done runs.
 */
#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include "core/language.h"
#include "ui/panels/overview_panel.h"

namespace tarnwick {
namespace {

// The run's count follows the locale's digit grouping in either language.
TEST(OverviewPanel, ProgressCountsInTheLocalesDigitGrouping) {
    using State = OverviewPanel::RunState;
    // Each case names a language, the run state, the count done and the text expected for a total
    // of 1,204.
    const struct {
        Language language;
        State state;
        std::size_t done;
        const char* shown;
    } cases[] = {
        {Language::german, State::running, 312, "312 von 1.204 Artefakten"},
        {Language::german, State::stopped, 1'000, "Angehalten bei 1.000 von 1.204 Artefakten"},
        {Language::german, State::done, 1'204, "1.204 Artefakte analysiert"},
        {Language::english, State::running, 312, "312 of 1,204 artifacts"},
        {Language::english, State::done, 1'204, "1,204 artifacts analysed"},
    };
    for (const auto& c : cases) {
        // The language is installed before the panel is built, so the panel formats its text in
        // that language.
        install_language(*QCoreApplication::instance(), c.language);
        OverviewPanel panel;
        panel.show_progress(c.done, 1'204, c.state);
        EXPECT_EQ(panel.progress_label->text(), QString::fromUtf8(c.shown));
    }
    // Puts German back, so tests that run later see the default language.
    install_language(*QCoreApplication::instance(), Language::german);
}

}  // namespace
}  // namespace tarnwick
