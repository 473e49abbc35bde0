/*
 * Keeps a list of items parallel to the tool bar's actions, so that callers can address buttons
 * and separators by index. Adding a button creates its action, wires the click to the index and
 * gives it a picture from the current image group; setting another group later repeats the picture
 * step for all items. State values live in the item's own list, and each change is carried over to
 * the action's visibility and enabling.
 */
#include "widgets/ImageToolBar.h"

#include <QAction>
#include <QToolButton>

ImageToolBar::ImageToolBar(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void ImageToolBar::setImageGroup(const ImageGroup& group) {
    images_ = group;
    // An empty group keeps the former icon size, but the loop below still clears the pictures of
    // the buttons.
    if (!images_.isNull())
        setIconSize(images_.cellSize());
    for (const Item& item : items_)
        applyPicture(item);
}

int ImageToolBar::addButton(int pictureNumber, const QString& longText, const QString& shortText) {
    Item item;
    item.picture = pictureNumber;
    item.longText = longText.isEmpty() ? shortText : longText;
    item.shortText = shortText.isEmpty() ? longText : shortText;
    item.action = addAction(item.shortText);
    item.action->setToolTip(item.longText);
    // Taken before the append, so it equals the position the item is about to get. The click
    // handler captures this number, which stays right because items are only appended; removing or
    // reordering them would make old handlers report wrong indexes.
    const int index = itemCount();
    connect(item.action, &QAction::triggered, this, [this, index] { emit buttonClicked(index); });
    applyPicture(item);
    // Reachable with Tab like every other button of the window.
    if (QWidget* button = widgetForAction(item.action))
        button->setFocusPolicy(Qt::TabFocus);
    items_.append(item);
    return index;
}

int ImageToolBar::addSeparatorItem() {
    Item item;
    item.action = addSeparator();
    // A separator takes an index too: after two buttons it becomes item 2, and the next button is
    // 3.
    items_.append(item);
    return itemCount() - 1;
}

bool ImageToolBar::isSeparator(int index) const {
    return index >= 0 && index < itemCount() && items_[index].action->isSeparator();
}

QString ImageToolBar::buttonText(int index) const {
    return buttonShortText(index);
}

QString ImageToolBar::buttonLongText(int index) const {
    return index >= 0 && index < itemCount() ? items_[index].longText : QString();
}

QString ImageToolBar::buttonShortText(int index) const {
    return index >= 0 && index < itemCount() ? items_[index].shortText : QString();
}

int ImageToolBar::buttonPicture(int index) const {
    return index >= 0 && index < itemCount() ? items_[index].picture : -1;
}

// A value is held at most once, so adding it twice and removing it once leaves it off. Values
// other than the hidden and disabled ones are kept and counted in the sum without changing the
// action.
void ImageToolBar::addButtonState(int index, int value) {
    if (index < 0 || index >= itemCount() || items_[index].states.contains(value))
        return;
    items_[index].states.append(value);
    applyState(items_[index]);
}

void ImageToolBar::removeButtonState(int index, int value) {
    if (index < 0 || index >= itemCount())
        return;
    items_[index].states.removeAll(value);
    applyState(items_[index]);
}

bool ImageToolBar::hasButtonState(int index, int value) const {
    return index >= 0 && index < itemCount() && items_[index].states.contains(value);
}

// With 8 and 20 both on the answer is 28. Adding 28 as a value gives the same sum but neither
// hides nor disables, since states are matched as whole values.
int ImageToolBar::buttonState(int index) const {
    int sum = 0;
    if (index >= 0 && index < itemCount())
        for (int value : items_[index].states)
            sum += value;
    return sum;
}

bool ImageToolBar::isButtonVisible(int index) const {
    return index >= 0 && index < itemCount() && items_[index].action->isVisible();
}

// QAction counts a hidden action as disabled too; the tool bar keeps the two apart.
bool ImageToolBar::isButtonEnabled(int index) const {
    return index >= 0 && index < itemCount() && !items_[index].states.contains(DisabledState);
}

void ImageToolBar::setTextsShown(bool on) {
    textsShown_ = on;
    setToolButtonStyle(on ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

QToolButton* ImageToolBar::buttonWidget(int index) const {
    if (index < 0 || index >= itemCount() || isSeparator(index))
        return nullptr;
    return qobject_cast<QToolButton*>(widgetForAction(items_[index].action));
}

// Both properties are derived anew from the whole list, so removing one state cannot undo the
// effect of the other.
void ImageToolBar::applyState(const Item& item) {
    item.action->setVisible(!item.states.contains(HiddenState));
    item.action->setEnabled(!item.states.contains(DisabledState));
}

// A missing picture leaves the button with its caption only, never a wrong cell.
void ImageToolBar::applyPicture(const Item& item) {
    if (item.action->isSeparator())
        return;
    const QPixmap picture = images_.picture(item.picture);
    item.action->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
}
