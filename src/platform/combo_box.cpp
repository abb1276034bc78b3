#include "platform/combo_box.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QListView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "platform/edit_helpers.h"
#include "platform/guard.h"

namespace kestrel {

TComboBox::TComboBox(const QString& name, QWidget* parent)
    : QComboBox(parent), items_(new QStringListModel(this)) {
  setObjectName(name);
  // A plain list of texts, which takes a whole list in one step; its rows all have one height,
  // so the open list need not measure each of them.
  setModel(items_);
  if (auto* list = qobject_cast<QListView*>(view())) list->setUniformItemSizes(true);
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  lineEdit()->setValidator(new Latin1Validator(lineEdit()));
  installEventFilter(this);
  lineEdit()->installEventFilter(this);
  view()->installEventFilter(this);
  connect(this, &QComboBox::editTextChanged, this, [this] {
    if (dropped_) highlightMatch();
  });
}

namespace {
bool IsTypedCharacter(const QKeyEvent* k) {
  if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString t = k->text();
  return t.size() == 1 && t[0].unicode() >= 0x20 && t[0].unicode() != 0x7F;
}
}  // namespace

bool TComboBox::eventFilter(QObject* watched, QEvent* e) {
  // The wheel over the closed box does nothing: it would change the text shown without a
  // choice being taken, and the text and the heading shown would disagree.
  if (watched == this && e->type() == QEvent::Wheel && !dropped_) {
    e->accept();
    return true;
  }
  if (watched == this && e->type() == QEvent::FocusOut) {
    auto reason = static_cast<QFocusEvent*>(e)->reason();
    // Only the focus going to another control of the box's own window is an exit: opening the
    // list, or another window taking over (which may set its own focus before the platform
    // says that the active window changed), is none.
    const QWidget* next = QApplication::focusWidget();
    const bool toOwnWindow = next && next != this && next->window() == window();
    // The exit is reported once the focus change is complete, so that its handler may give
    // the focus back to the box.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !dropped_ && toOwnWindow)
      QMetaObject::invokeMethod(this, &TComboBox::exited, Qt::QueuedConnection);
    return false;
  }
  // Keys reach the box itself (its edit is behind it) or, while the list is open, the list.
  if ((watched == this || watched == lineEdit() || watched == view()) && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (IsTypedCharacter(k)) {
      typeCharacter(k->text());
      return true;
    }
    if (watched == view() && k->key() == Qt::Key_Backspace) {
      typed_.chop(1);
      lineEdit()->backspace();
      return true;
    }
    // A text that names no entry: Enter closes the list and leaves the text as it is.
    if (watched == view() && nameSearch_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        !view()->currentIndex().isValid()) {
      hidePopup();
      return true;
    }
  }
  return QComboBox::eventFilter(watched, e);
}

void TComboBox::typeCharacter(QString text) {
  if (keyPress_) guard([&] { keyPress_(text); });
  if (text.isEmpty()) return;
  if (lineEdit()->text().size() - lineEdit()->selectedText().size() + text.size() > maxTyped_) return;
  typed_ += text;
  lineEdit()->insert(text);  // the edit's validator applies
}

int TComboBox::highlightedRow() const {
  const QString text = currentText();
  if (text.isEmpty()) return -1;
  for (int i = 0; i < count(); ++i)
    if (itemText(i).startsWith(text, Qt::CaseInsensitive)) return i;
  return -1;
}

int TComboBox::nameRow(const QString& text) const {
  if (text.isEmpty()) return -1;
  for (int i = 0; i < count(); ++i) {
    const QString item = itemText(i);
    const qsizetype gap = item.indexOf(QStringLiteral("  "));
    if (gap >= 0 && item.mid(gap + 2).startsWith(text, Qt::CaseInsensitive)) return i;
  }
  return -1;
}

void TComboBox::highlightMatch() {
  int row = highlightedRow();
  if (row < 0 && nameSearch_) {
    row = nameRow(typed_);
    if (row < 0) {
      view()->setCurrentIndex(QModelIndex());  // no entry matches: none is highlighted
      return;
    }
    if (lineEdit()->text() != typed_) {
      lineEdit()->setText(typed_);  // the name as typed, not a prefix the typing was turned into
      return;                       // the text's change highlights the entry
    }
  }
  if (row < 0) return;
  QModelIndex index = model()->index(row, modelColumn(), rootModelIndex());
  view()->setCurrentIndex(index);
  view()->scrollTo(index, QAbstractItemView::PositionAtTop);
}

void TComboBox::addItemL1(const std::string& latin1) {
  QString item = L1(latin1);
  QString text = currentText();
  if (!sorted_) {
    addItem(item);
  } else {
    int lo = 0, hi = count();
    while (lo < hi) {
      int mid = (lo + hi) / 2;
      if (QString::compare(itemText(mid), item, Qt::CaseInsensitive) <= 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    insertItem(lo, item);
  }
  // Adding items never changes the text in the edit field.
  if (lineEdit() && lineEdit()->text() != text) lineEdit()->setText(text);
}

void TComboBox::setItemsL1(const std::vector<std::string>& latin1) {
  QStringList items;
  items.reserve(static_cast<qsizetype>(latin1.size()));
  for (const std::string& item : latin1) items.append(L1(item));
  if (sorted_)
    std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
      return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
  const QString text = currentText();
  items_->setStringList(items);
  if (lineEdit() && lineEdit()->text() != text) lineEdit()->setText(text);
}

void TComboBox::clearAll() {
  clear();
  if (lineEdit()) lineEdit()->clear();
}

void TComboBox::setTextL1(const std::string& latin1) {
  if (lineEdit()) lineEdit()->setText(L1(latin1));
}

std::string TComboBox::textL1() const { return L1(currentText()); }

void TComboBox::showPopup() {
  if (dropped_) return;
  dropped_ = true;
  typed_.clear();
  emit dropDown();
  // The list is as wide as its longest entry needs (within reason), so entries show whole.
  // Only the longest texts are measured, so that a list of hundreds of thousands of entries
  // opens at once.
  int wanted = longestEntryWidth() + 2 * view()->frameWidth() + 20;
  view()->setMinimumWidth(std::clamp(wanted, width(), 480));
  view()->setTextElideMode(Qt::ElideRight);
  QComboBox::showPopup();
}

int TComboBox::longestEntryWidth() const {
  const QStringList& items = items_->stringList();
  std::vector<qsizetype> order;
  for (qsizetype i = 0; i < items.size(); ++i) order.push_back(i);
  const qsizetype measured = std::min<qsizetype>(order.size(), 64);
  std::partial_sort(order.begin(), order.begin() + measured, order.end(),
                    [&](qsizetype a, qsizetype b) { return items[a].size() > items[b].size(); });
  const QFontMetrics metrics(view()->font());
  int widest = 0;
  for (qsizetype i = 0; i < measured; ++i) widest = std::max(widest, metrics.horizontalAdvance(items[order[i]]));
  return widest + 8;  // the view's margins around the text
}

void TComboBox::hidePopup() {
  QComboBox::hidePopup();
  dropped_ = false;
}

}  // namespace kestrel
