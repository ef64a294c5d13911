#pragma once

namespace tarnwick {

class MainWindow;

// The program's life with its window: shows the window, runs the event loop until the last
// window has closed, then handles pending events once more, closes the window again, disposes
// of it and handles pending events again. Takes the window over; returns the event loop's exit
// code. Workers that change the tenant have ended when it returns; reads may still run (see
// detached_workers_running()).
int run_window(MainWindow* window);

}  // namespace tarnwick
