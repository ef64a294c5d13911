#pragma once

#include <filesystem>

namespace tarnwick {

class AnalysisPanel;
class ArtifactCacheManager;
class ChangeGate;
class SidebarPanel;
class SystemConfigManager;
class TenantConnector;
class UserPrompts;
class WindowShell;
class WorkerTracker;
struct SessionState;

// What the window's flows work with: the window for its reports (status line, busy bar,
// message boxes), the session, the workers, the panels and the services.
struct WindowParts {
    WindowShell& window;
    SessionState& session;
    WorkerTracker& tracker;
    SidebarPanel& sidebar;
    AnalysisPanel& analysis_panel;
    UserPrompts& prompts;
    SystemConfigManager& system_manager;
    ArtifactCacheManager& cache_manager;
    const TenantConnector& connector;
    ChangeGate& change_gate;
    const std::filesystem::path& settings_directory;
};

}  // namespace tarnwick
