#include "rotator/settings_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace kestrel {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// True when the file has lines that Qt's INI reader cannot read (and would drop on writing).
// A copy is read under a name of its own: QSettings keeps what it read of a file between its
// instances, so asking the file's own name again may not read it again.
bool HasUnreadableLines(const QString& path) {
  if (!QFile::exists(path)) return false;
  QTemporaryDir dir;
  const QString copy = dir.filePath(QStringLiteral("check.ini"));
  if (!dir.isValid() || !QFile::copy(path, copy)) return false;
  return QSettings(copy, QSettings::IniFormat).status() == QSettings::FormatError;
}

}  // namespace

RotatorSettings SettingsFile::LoadRotator(std::vector<std::string>& problems) const {
  QSettings ini(Q(path_), QSettings::IniFormat);
  if (ini.status() == QSettings::FormatError)
    problems.push_back("some lines cannot be read as settings; they are left as they are");
  if (ini.status() == QSettings::AccessError)
    problems.push_back("the file cannot be read; the rotator's defaults are used");
  RotatorSettingsTexts texts;
  auto text = [&ini](const char* key) -> std::optional<std::string> {
    const QString k = QStringLiteral("Rotator/") + QLatin1String(key);
    if (!ini.contains(k)) return std::nullopt;
    return ini.value(k).toString().toStdString();
  };
  texts.enabled = text("enabled");
  texts.host = text("host");
  texts.port = text("port");
  texts.offset = text("offset");
  return ReadRotatorSettings(texts, problems);
}

bool SettingsFile::SaveRotator(const RotatorSettings& settings, std::string& why, std::string& note) const {
  const QString path = Q(path_);
  if (HasUnreadableLines(path)) {
    const QString kept = path + QStringLiteral(".bad");
    QFile::remove(kept);
    if (!QFile::copy(path, kept)) {
      why = "kestrel.ini has lines that cannot be read and no copy of it could be kept; it is left as it is";
      return false;
    }
    note = "kestrel.ini had lines that could not be read: the whole file is kept as kestrel.ini.bad";
  }
  QSettings ini(path, QSettings::IniFormat);
  const RotatorSettingsTexts t = RotatorSettingsAsTexts(settings);
  ini.beginGroup(QStringLiteral("Rotator"));
  ini.setValue(QStringLiteral("enabled"), Q(*t.enabled));
  ini.setValue(QStringLiteral("host"), Q(*t.host));
  ini.setValue(QStringLiteral("port"), Q(*t.port));
  ini.setValue(QStringLiteral("offset"), Q(*t.offset));
  ini.endGroup();
  ini.sync();
  if (ini.status() == QSettings::AccessError) {
    why = "kestrel.ini cannot be written in " + QFileInfo(path).absolutePath().toStdString() +
          "; the settings hold until Kestrel ends";
    return false;
  }
  return true;
}

}  // namespace kestrel
