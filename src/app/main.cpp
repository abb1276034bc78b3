// Program entry: one program per folder of files; create the eight windows in order and run
// until the main window closes.
#include <QApplication>
#include <cstdio>

#include "app/Kestrel.h"
#include "app/Unit1.h"
#include "clocks/clock_text.h"
#include "core/text_file.h"
#include "home/prefs.h"
#include "platform/app_style.h"
#include "platform/guard.h"
#include "platform/services.h"
#include "platform/single_instance.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  kestrel::InstallAppStyle();
  const std::string folder = QCoreApplication::applicationDirPath().toStdString();
  kestrel::InstallRealServices(folder);

  kestrel::SingleInstance instance;
  const auto start = instance.Acquire(folder);
  if (start == kestrel::SingleInstance::Start::Running) {
    const std::string text = "Kestrel is already running with the files in \"" + folder +
                             "\". Its window has been brought forward; this second start ends "
                             "here, so that the two never save over each other's settings.";
    std::fprintf(stderr, "kestrel: %s\n", text.c_str());
    kestrel::services().messages->information(kestrel::L1(text));
    return 0;
  }
  // Alone in the folder: what a save cut short by a crash left behind can go.
  if (start == kestrel::SingleInstance::Start::First)
    kestrel::RemoveLeftTemporaryFiles(folder, {kestrel::kPrefsFile, kestrel::kClocksFile});

  kestrel::KestrelProgram program;
  kestrel::TKestrel1& window = program.main();
  QObject::connect(&instance, &kestrel::SingleInstance::showRequested, &window,
                   [&window] { window.BringForward(); });
  window.show();
  window.activateWindow();
  return app.exec();
}
