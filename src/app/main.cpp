// Program entry: one program per folder of the user's files; create the windows in order and
// run until the main window closes. `--help` and `--version` answer without a display.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/program.h"
#include "app/main_window.h"
#include "clocks/clock_text.h"
#include "core/file_places.h"
#include "core/text_file.h"
#include "home/prefs.h"
#include "platform/app_style.h"
#include "platform/guard.h"
#include "platform/services.h"
#include "platform/single_instance.h"

namespace {

void PrintHelp(const kestrel::FilePlaces& places) {
  const std::string text =
      "Usage: kestrel [--help] [--version] [Qt's options, e.g. -platform xcb]\n"
      "Amateur Radio Kestrel: the beam heading, long path and distance from the home station to\n"
      "a US state or city, a DXCC country, a Maidenhead locator, a coordinate pair or a call\n"
      "sign, on the WGS-84 ellipsoid; sunrise and sunset, world clocks, a world map, a\n"
      "great-circle map centred on home and the antenna turned through Hamlib's rotctld.\n"
      "kestrel-calc does the same calculations on the command line.\n\n" +
      kestrel::FilePlacesHelp(places) +
      "A program whose own folder holds states.txt and can be written keeps every file there\n"
      "(portable); an installed one reads its data from the installed folder and keeps your\n"
      "files in $XDG_CONFIG_HOME/kestrel (by default ~/.config/kestrel).\n";
  std::fputs(text.c_str(), stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  const kestrel::FilePlaces places = kestrel::ChooseFilePlaces(kestrel::ThisProgramFolder());
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      PrintHelp(places);
      return 0;
    }
    if (!std::strcmp(argv[i], "--version")) {
      std::puts("kestrel " KESTREL_VERSION);
      return 0;
    }
  }

  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  // The desktop entry the windows belong to (its icon and name on Wayland and in task bars).
  QGuiApplication::setDesktopFileName(QStringLiteral("org.kestrelradio.Kestrel"));
  kestrel::InstallAppStyle();
  kestrel::InstallRealServices(places);
  const std::string& folder = places.user;
  std::string folderError;
  const bool folderMissing = !places.portable && !kestrel::MakeFolder(folder, folderError);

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
  kestrel::MainWindow& window = program.main();
  QObject::connect(&instance, &kestrel::SingleInstance::showRequested, &window,
                   [&window] { window.BringForward(); });
  window.show();
  window.activateWindow();
  if (folderMissing) {
    // The program still runs on its shipped data; what it would keep is lost at the end. Said
    // over the main window once it is up.
    const std::string text = "Kestrel cannot make the folder for your files (" + folderError +
                             "). The program runs, but your settings will not be kept.";
    std::fprintf(stderr, "kestrel: %s\n", text.c_str());
    QTimer::singleShot(0, &window, [text] { kestrel::services().messages->warning(kestrel::L1(text)); });
  }
  return app.exec();
}
