#pragma once

#include "core/platform/app_environment.h"

class QQmlApplicationEngine;

// The application's two entry points. The host calls each with the engine it runs it in, after
// registering that engine's plug-ins.
namespace corvadi {

// The main window: wires the application and loads its root, OstrelApp. Reads no arguments.
void main(QQmlApplicationEngine& engine);
// The same with a given environment, for tests and tools that must not touch the user's profile.
void runMainWindow(QQmlApplicationEngine& engine, AppEnvironment environment);
// Everything runMainWindow does before it loads the root: tests load their own documents after it.
void prepareMainWindowEngine(QQmlApplicationEngine& engine, AppEnvironment environment);
// The rest of runMainWindow: loads the root, then starts the start-up coordinator over its window
// (the restore of the previous session after its first frame, then the foreground sync).
void loadMainWindow(QQmlApplicationEngine& engine);

// Fills the font database and registers the bundled icon font; safe on any thread. The host runs
// it on a thread of its own at launch, so the first text layout finds both ready: a font
// registered once text is laid out makes every window lay all its text out again.
void warmUpFonts();

// The floating teleprompter panel: only the teleprompter window application, always dark. It gets
// its own end of the teleprompter channel on this engine and nothing else: no wiring list, no
// database, none of the main window's objects.
void teleprompterWindowMain(QQmlApplicationEngine& engine);

} // namespace corvadi
