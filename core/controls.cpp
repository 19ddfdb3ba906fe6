/*
 * Implements the control model's setters. Each compares the new value with the stored one, stores
 * it, tells the observers through Notify, and only then runs the control's own handler, so
 * handlers see the new state. ItemList keeps its items, selection index and revision counter in
 * step through adds, removals and sorts. ListBox and ComboBox add selection by index. MenuArray
 * owns numbered menu items and keeps unloaded ones for reuse.
 */
#include "core/controls.h"

#include "core/text.h"

#include <algorithm>

namespace vel {

void Control::SetCaption(const std::string& c) {
    // Setting an equal value returns here, so observers hear only of real changes.
    if (caption_ == c) return;
    caption_ = c;
    Notify();
}

void Control::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    Notify();
}

void Control::SetVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    Notify();
}

void Control::SetToolTipText(const std::string& t) {
    if (tooltip_ == t) return;
    tooltip_ = t;
    Notify();
}

int Control::Observe(Handler h) {
    observers_.emplace_back(nextObserver_, std::move(h));
    // Ids start at 1 and only grow, so an id is never reused for another observer.
    return nextObserver_++;
}

void Control::Unobserve(int id) {
    // An id that is not registered removes nothing.
    std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
}

void Control::Notify() {
    // Copy: an observer may unsubscribe while being told.
    auto observers = observers_;
    for (auto& [id, h] : observers)
        if (h) h();
}

bool CheckBox::SetValue(int v) {
    if (v < 0 || v > 2) return false;
    // An unchanged value counts as accepted but runs no Click.
    if (v == value_) return true;
    value_ = v;
    Notify();
    if (Click) Click();
    return true;
}

void OptionButton::SetValue(bool v) {
    if (v == value_) return;
    value_ = v;
    // Cleared peers are notified but get no Click; only the newly selected button clicks.
    if (v)
        for (OptionButton* p : peers_)
            if (p->value_) {
                p->value_ = false;
                p->Notify();
            }
    Notify();
    if (v && Click) Click();
}

void OptionButton::Group(const std::vector<OptionButton*>& members) {
    for (OptionButton* m : members) {
        // Regrouping replaces each member's peers, so a button belongs to one group at a time.
        m->peers_.clear();
        for (OptionButton* other : members)
            if (other != m) m->peers_.push_back(other);
    }
}

void TextBox::SetText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    Notify();
    if (Change) Change();
}

void TextBox::SelectAll() {
    // The text stays as it is; only the counter moves so the view selects again.
    ++selections_;
    Notify();
}

void ItemList::AddItem(const std::string& item) {
    if (!sorted_) {
        items_.push_back(item);
        ++revision_;
    } else {
        // upper_bound puts the new item after any equal ones. Example: with items {"a","B"} and
        // "B" selected at index 1, adding "Ab" inserts at 1, and the index moves to 2, still on
        // "B".
        auto pos = std::upper_bound(items_.begin(), items_.end(), item, LessIgnoringCase);
        auto at = pos - items_.begin();
        items_.insert(pos, item);
        ++revision_;
        if (index_ >= at) ++index_;
    }
    Notify();
}

void ItemList::AddItems(const std::vector<std::string>& items) {
    if (items.empty()) return;
    items_.insert(items_.end(), items.begin(), items.end());
    ++revision_;
    if (sorted_) {
        // The selected text is remembered by value because sorting moves it. If the same text
        // occurs twice, the selection lands on its first copy.
        std::string selected = index_ >= 0 ? items_[static_cast<size_t>(index_)] : std::string();
        bool hadSelection = index_ >= 0;
        StableSortIgnoringCase(items_,
                               [](const std::string& s) -> const std::string& { return s; });
        if (hadSelection) {
            auto it = std::find(items_.begin(), items_.end(), selected);
            index_ = static_cast<int>(it - items_.begin());
        }
    }
    Notify();
}

void ItemList::RemoveItem(int i) {
    if (i < 0 || i >= ListCount()) return;
    items_.erase(items_.begin() + i);
    ++revision_;
    // Removing the selected item clears the selection; removing one above it shifts the index down
    // by one.
    if (index_ == i)
        index_ = -1;
    else if (index_ > i)
        --index_;
    Notify();
}

void ItemList::Clear() {
    // Clearing an empty, unselected list changes nothing and notifies no one.
    if (items_.empty() && index_ == -1) return;
    items_.clear();
    ++revision_;
    index_ = -1;
    Notify();
}

void ItemList::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // Unlike Clear, this always counts a revision and notifies, even for identical items.
    ++revision_;
    index_ = -1;
    Notify();
}

bool ListBox::SetListIndex(int i) {
    // -1 is accepted and clears the selection.
    if (i < -1 || i >= ListCount()) return false;
    if (i == ListIndex()) return true;
    SetIndexRaw(i);
    Notify();
    if (Click) Click();
    return true;
}

bool ComboBox::SetText(const std::string& t) {
    int found = -1;
    for (int i = 0; i < ListCount(); ++i)
        if (dropDownList_ ? EqualIgnoringCase(List(i), t) : List(i) == t) {
            found = i;
            break;
        }
    if (dropDownList_) {
        if (found < 0) return false;
        // Going through SetListIndex makes a drop-down choice run Click, not Change.
        return SetListIndex(found);
    }
    // An unchanged text returns before the index is touched, so the selection stays.
    if (t == text_) return true;
    text_ = t;
    // An editable box's index follows its text: the matching item, or -1 when none matches.
    SetIndexRaw(found);
    Notify();
    if (Change) Change();
    return true;
}

bool ComboBox::SetListIndex(int i) {
    if (i < -1 || i >= ListCount()) return false;
    if (i == ListIndex()) return true;
    SetIndexRaw(i);
    // With -1 the text stays as it was.
    if (i >= 0) text_ = List(i);
    Notify();
    // Choosing from the list is a Click, not a Change, even when the text changes.
    if (Click) Click();
    return true;
}

void ScrollBar::SetRange(int min, int max) {
    min_ = min;
    max_ = max;
    // The value is not clamped to the new range.
    Notify();
}

bool ScrollBar::SetValue(int v) {
    // Either bound may be the larger one. With min 256 and max 2, values 2..256 are accepted.
    if (v < std::min(min_, max_) || v > std::max(min_, max_)) return false;
    if (v == value_) return true;
    value_ = v;
    Notify();
    if (Change) Change();
    return true;
}

void ScrollBar::Step(int towards) {
    if (value_ == towards) return;
    // The value moves one step towards the target and never past it. From 8 towards 256 it goes to
    // 9.
    SetValue(value_ + (towards > value_ ? 1 : -1));
}

void Timer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    Notify();
}

void TabStrip::Select(int i) {
    // An index out of range, or the selected one, changes nothing and runs no Click.
    if (i < 0 || i >= static_cast<int>(tabs_.size()) || i == selected_) return;
    selected_ = i;
    Notify();
    if (Click) Click();
}

void MenuItem::SetChecked(bool c) {
    if (c == checked_) return;
    checked_ = c;
    Notify();
}

void AddMenuEntries(MenuItem& parent, std::initializer_list<MenuEntry> entries) {
    for (const MenuEntry& e : entries) {
        // With a null name the item keeps both its name and its caption.
        if (e.name) {
            e.item.SetName(e.name);
            e.item.SetCaption(e.caption);
        }
        // The parent stores a pointer only and does not own the child.
        parent.children.push_back(&e.item);
    }
}

// name_ is declared before placeholder_, so it is set in time for the placeholder's name. Load
// makes item 0, so operator[](0) is valid from construction on.
MenuArray::MenuArray(std::string name) : name_(std::move(name)), placeholder_(name_) {
    placeholder_.array = this;
    Load();
}

MenuItem& MenuArray::Load() {
    // The index is taken before the push, so it is the new item's position and goes into its name,
    // as in "mnuX(2)".
    int index = Count();
    if (unloaded_.empty()) {
        items_.push_back(std::make_unique<MenuItem>(name_ + "(" + std::to_string(index) + ")"));
    } else {
        // Items are unloaded from the back and reloaded from the back. After unloading items 3, 2
        // and 1, the next Load takes item 1 back, so its name still matches its index.
        items_.push_back(std::move(unloaded_.back()));
        unloaded_.pop_back();
        MenuItem& item = *items_.back();
        item.SetCaption("");
        item.SetEnabled(true);
        item.SetVisible(true);
        item.SetToolTipText("");
        item.SetChecked(false);
        item.children.clear();
        item.array = nullptr;
        item.GotFocus = nullptr;
        item.LostFocus = nullptr;
        item.MouseUp = nullptr;
    }
    MenuItem& item = *items_.back();
    // Each item forwards its click to the array's Click with its own index; the array owns the
    // items, so the captured this outlives them.
    item.Click = [this, index] {
        if (Click) Click(index);
    };
    return item;
}

void MenuArray::UnloadAllButFirst() {
    // Items move to unloaded_ rather than being destroyed. Item 0 stays loaded and keeps its
    // settings.
    while (items_.size() > 1) {
        unloaded_.push_back(std::move(items_.back()));
        items_.pop_back();
    }
}

} // namespace vel
