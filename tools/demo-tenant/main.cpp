// Serves the demo tenant until it is told to stop (SIGINT or SIGTERM); SIGHUP brings its first
// content back, SIGUSR1 leaves the flow "Demo_Order_to_ERP" with unsaved changes (a draft), as
// someone who edits it in the web designer and saves no version does. With --settings it first
// registers the system "Demo" in that settings folder, its secret in the desktop's credential
// store.
#include <unistd.h>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "demo_registration.h"
#include "demo_tenant.h"
#include "storage/files.h"
#include "storage/keychain_credential_store.h"

namespace {

struct Options {
    std::filesystem::path settings_directory;
    std::filesystem::path request_log;
    std::filesystem::path ready_file;
    std::filesystem::path flows_directory = TARNWICK_DEMO_FLOWS_DIR;
};

// The flow that SIGUSR1 edits without saving a version.
constexpr const char* kEditedFlow = "Demo_Order_to_ERP";

constexpr const char* kUsage =
    "Usage: tarnwick-demo-tenant [--settings DIR] [--request-log FILE] [--ready-file FILE]\n"
    "                            [--flows DIR]\n"
    "Serves a demo tenant over HTTPS on 127.0.0.1 until SIGINT or SIGTERM; SIGHUP resets it,\n"
    "SIGUSR1 leaves the flow Demo_Order_to_ERP with unsaved changes (a draft).\n"
    "  --settings DIR      register the system \"Demo\" in this settings folder (its secret\n"
    "                      goes into the desktop's credential store) with the tenant's CA\n"
    "  --request-log FILE  append one line per request: method, target, status\n"
    "  --ready-file FILE   write the tenant's base URL here once it serves\n"
    "  --flows DIR         folder of the real flow archives\n";

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        const std::filesystem::path value = argv[++i];
        if (argument == "--settings") {
            options.settings_directory = value;
        } else if (argument == "--request-log") {
            options.request_log = value;
        } else if (argument == "--ready-file") {
            options.ready_file = value;
        } else if (argument == "--flows") {
            options.flows_directory = value;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Blocked before any thread starts, so that every thread inherits the mask and the signals
    // reach the sigwait below only.
    sigset_t handled_signals;
    sigemptyset(&handled_signals);
    sigaddset(&handled_signals, SIGINT);
    sigaddset(&handled_signals, SIGTERM);
    sigaddset(&handled_signals, SIGHUP);
    sigaddset(&handled_signals, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &handled_signals, nullptr);

    QCoreApplication application(argc, argv);
    try {
        tarnwick::demo::DemoTenant tenant(options->flows_directory, options->request_log);
        if (!options->settings_directory.empty()) {
            tarnwick::demo::register_demo_system(
                options->settings_directory, std::make_shared<tarnwick::KeychainCredentialStore>(),
                tenant.connection(), tenant.ca_bundle_path());
        }
        if (!options->ready_file.empty()) {
            tarnwick::write_file_atomically(options->ready_file,
                                            tenant.connection().base_url + "\n");
        }
        std::cout << "Demo tenant: " << tenant.connection().base_url << " (" << tenant.flow_count()
                  << " integration flows; kill -HUP " << getpid() << " resets it)" << std::endl;

        for (;;) {
            int signal = 0;
            sigwait(&handled_signals, &signal);
            if (signal == SIGUSR1) {
                if (tenant.edit_without_saving(kEditedFlow)) {
                    std::cout << "Demo tenant: " << kEditedFlow << " has unsaved changes"
                              << std::endl;
                }
                continue;
            }
            if (signal != SIGHUP) {
                break;
            }
            tenant.reset();
            std::cout << "Demo tenant reset" << std::endl;
        }
    } catch (const std::exception& failure) {
        std::cerr << "tarnwick-demo-tenant: " << failure.what() << std::endl;
        return 1;
    }
    return 0;
}
