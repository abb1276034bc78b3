// The program's drop-down combo box with an edit field (TComboBox).
#pragma once
#include <QComboBox>
#include <QStringListModel>
#include <functional>
#include <string>
#include <vector>

namespace kestrel {

// A drop-down combo box with an edit field. It reports the opening of its list, knows whether
// the list is open, and (when sorted) keeps its items in case-insensitive order.
class TComboBox : public QComboBox {
  Q_OBJECT
 public:
  TComboBox(const QString& name, QWidget* parent);
  void setSorted(bool on) { sorted_ = on; }
  // Adds an item; a sorted box puts it in its place, otherwise it goes last.
  void addItemL1(const std::string& latin1);
  // Replaces every item in one step (a sorted box sorts them once, equal texts keeping their
  // order), so that a list of hundreds of thousands of entries fills at once; the text in the
  // edit field stays.
  void setItemsL1(const std::vector<std::string>& latin1);
  // Empties the text and removes every item.
  void clearAll();
  void setTextL1(const std::string& latin1);
  std::string textL1() const;
  bool droppedDown() const { return dropped_; }
  void showPopup() override;
  void hidePopup() override;
  // Called with every character typed into the box, before it goes in; it may change it.
  // Typing goes into the text also while the list is open, and the open list then highlights
  // the first entry that begins with the text typed so far (case-insensitive).
  void setKeyPressHandler(std::function<void(QString&)> handler) { keyPress_ = std::move(handler); }
  // At most this many characters can be typed; an entry taken from the list may be longer.
  void setMaxTyped(int n) { maxTyped_ = n; }
  // The row the open list highlights for the current text, or -1.
  int highlightedRow() const;
  // A search by name too (the entries are "PREFIX  Name"): when no entry begins with the text,
  // the open list highlights the first entry whose name begins with what was typed since the
  // list opened (case-insensitive), and that typing becomes the text; when neither matches,
  // nothing is highlighted and Enter closes the list with the text as typed.
  void setNameSearch(bool on) { nameSearch_ = on; }
 signals:
  void dropDown();
  // The box lost the keyboard focus to another control of its window.
  void exited();
 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
 private:
  void typeCharacter(QString text);
  void highlightMatch();
  // The width the widest entries need, measured on the longest texts only.
  int longestEntryWidth() const;
  // The row of the first entry whose name begins with `text`, or -1.
  int nameRow(const QString& text) const;
  QStringListModel* items_;
  bool sorted_ = false;
  bool nameSearch_ = false;
  QString typed_;  // the characters typed since the list opened
  bool dropped_ = false;
  std::function<void(QString&)> keyPress_;
  int maxTyped_ = 32767;
};

}  // namespace kestrel
