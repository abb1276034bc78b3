/*
 * Supplies the Qt-backed services, the recording behaviour of the test doubles, and the one
 * process-wide Services registry that both installers fill. services() returns a function-local
 * static; each installer replaces all five service pointers and the file places, so later callers
 * of services() reach whichever set was installed last. Message boxes are parented to the active
 * window and titled with the program's name. InstallServiceDoubles links the message double to the
 * pointer double, so each recorded message carries the pointer position that a test set.
 */
#include "platform/services.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace kestrel {
namespace {

// Null when none of the application's windows is active; the box then opens without a parent.
QWidget* BoxParent() { return QApplication::activeWindow(); }

// The title of every message box: the program's short name.
const QString kBoxTitle = QStringLiteral("Kestrel");

class RealMessages : public MessageService {
 public:
  void warning(const QString& t) override {
    QMessageBox::warning(BoxParent(), kBoxTitle, t, QMessageBox::Ok);
  }
  void error(const QString& t) override {
    QMessageBox::critical(BoxParent(), kBoxTitle, t, QMessageBox::Ok);
  }
  void information(const QString& t) override {
    QMessageBox::information(BoxParent(), kBoxTitle, t,
                             QMessageBox::Ok);
  }
};

class RealPointer : public PointerService {
 public:
  QPoint pos() const override { return QCursor::pos(); }
  void setPos(const QPoint& p) override { QCursor::setPos(p); }
  QRect desktop() const override {
    QScreen* s = QGuiApplication::primaryScreen();
    // With no primary screen, a 1024x768 rectangle at the origin is returned.
    return s ? s->virtualGeometry() : QRect(0, 0, 1024, 768);
  }
  QRect primaryScreen() const override {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
  }
};

class RealClock : public ClockService {
 public:
  QDateTime utcNow() const override { return QDateTime::currentDateTimeUtc(); }
  QDateTime localNow() const override { return QDateTime::currentDateTime(); }
};

class RealModal : public ModalService {
 public:
  // exec runs a local event loop and returns only when the dialog closes; its result code is not
  // passed on.
  void showModal(QDialog& w) override { w.exec(); }
};

class RealFileNames : public FileNameService {
 public:
  QString saveName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter) override {
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
  }
  QString openName(QWidget* parent, const QString& caption, const QString& filter) override {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
  }
};

}  // namespace

Services& services() {
  // Built once on first use; every caller gets this same object.
  static Services s;
  return s;
}

void InstallRealServices(const FilePlaces& files) {
  Services& s = services();
  s.messages = std::make_shared<RealMessages>();
  s.pointer = std::make_shared<RealPointer>();
  s.clock = std::make_shared<RealClock>();
  s.modal = std::make_shared<RealModal>();
  s.fileNames = std::make_shared<RealFileNames>();
  s.files = files;
}

void MessageDouble::warning(const QString& t) {
  // Without a linked pointer service, the position recorded is QPoint(), which is (0, 0).
  shown.push_back({RecordedMessage::Warning, t, pointer ? pointer->pos() : QPoint()});
  if (whileOpen) {
    // The callback is moved out and the member cleared before it runs, so it fires for one warning
    // only, and a warning raised inside it does not run it again.
    auto once = std::move(whileOpen);
    whileOpen = nullptr;
    once();
  }
}
void MessageDouble::error(const QString& t) {
  shown.push_back({RecordedMessage::Error, t, pointer ? pointer->pos() : QPoint()});
}
void MessageDouble::information(const QString& t) {
  shown.push_back({RecordedMessage::Information, t, pointer ? pointer->pos() : QPoint()});
}

void ModalDouble::showModal(QDialog& window) {
  // The title is recorded before onShow runs, so it is kept even when onShow changes or closes the
  // window.
  shownTitles.push_back(window.windowTitle());
  if (onShow) onShow(window);
}

ServiceDoubles InstallServiceDoubles(const FilePlaces& files) {
  ServiceDoubles d;
  d.messages = std::make_shared<MessageDouble>();
  d.pointer = std::make_shared<PointerDouble>();
  d.clock = std::make_shared<ClockDouble>();
  d.modal = std::make_shared<ModalDouble>();
  d.fileNames = std::make_shared<FileNameDouble>();
  // The message double then reads the same PointerDouble that the registry hands out, so a setPos
  // in a test shows up in pointerAt.
  d.messages->pointer = d.pointer;
  Services& s = services();
  s.messages = d.messages;
  s.pointer = d.pointer;
  s.clock = d.clock;
  s.modal = d.modal;
  s.fileNames = d.fileNames;
  s.files = files;
  return d;
}

ServiceDoubles InstallServiceDoubles(const std::string& folder) {
  // Both places are the given folder.
  return InstallServiceDoubles(FilePlaces{folder, folder, true});
}

}  // namespace kestrel
