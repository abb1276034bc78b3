#include "platform/settings_store.h"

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

SettingsStore::SettingsStore(std::string readPath, std::string writePath) : writePath_(std::move(writePath)) {
  QSettings ini(Q(readPath), QSettings::IniFormat);
  if (ini.status() == QSettings::FormatError)
    fileProblems_.push_back("some lines cannot be read as settings; they are left as they are");
  if (ini.status() == QSettings::AccessError)
    fileProblems_.push_back("the file cannot be read; the defaults are used");
  for (const QString& group : ini.childGroups()) {
    ini.beginGroup(group);
    Group& values = groups_[group.toStdString()];
    for (const QString& key : ini.childKeys()) values[key.toStdString()] = ini.value(key).toString().toStdString();
    ini.endGroup();
  }
}

SettingsStore::Group SettingsStore::Read(const std::string& group) const {
  const auto found = groups_.find(group);
  return found == groups_.end() ? Group{} : found->second;
}

bool SettingsStore::Write(const std::string& group, const Group& values, std::string& why, std::string& note) {
  const QString path = Q(writePath_);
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
  ini.beginGroup(Q(group));
  for (const auto& [key, value] : values) ini.setValue(Q(key), Q(value));
  ini.endGroup();
  ini.sync();
  if (ini.status() == QSettings::AccessError) {
    why = "kestrel.ini cannot be written in " + QFileInfo(path).absolutePath().toStdString() +
          "; the settings hold until Kestrel ends";
    return false;
  }
  groups_[group] = values;
  return true;
}

}  // namespace kestrel
