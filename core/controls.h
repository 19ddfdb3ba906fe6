#pragma once
// The window model: plain controls with the value conventions every window shares.
// A value set from code runs the change handler only when the value really changes;
// focus-loss handlers run only when the focus moves (see Form::SetFocus).

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vel {

using Handler = std::function<void()>;

enum class MouseButton { Left, Right, Middle };

class Control {
  public:
    explicit Control(std::string name = {}) : name_(std::move(name)) {}
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    const std::string& ToolTipText() const { return tooltip_; }
    void SetToolTipText(const std::string& t);

    // Observers are the user interface: told of every change made to the control.
    int Observe(Handler h);
    void Unobserve(int id);

    Handler GotFocus;
    Handler LostFocus;
    std::function<void(MouseButton)> MouseUp;

  protected:
    void Notify();

  private:
    std::string name_;
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    std::string tooltip_;
    std::vector<std::pair<int, Handler>> observers_;
    int nextObserver_ = 1;
};

class Label : public Control {
  public:
    using Control::Control;
    Handler Click;
};

class Frame : public Control {
  public:
    using Control::Control;
    Handler Click;
};

class Button : public Control {
  public:
    using Control::Control;
    Handler Click;
    void PressFromUser() {
        if (Enabled() && Click) Click();
    }
};

class CheckBox : public Control {
  public:
    using Control::Control;
    int Value() const { return value_; }
    // Values outside 0..2 are refused, leaving the box as it was.
    bool SetValue(int v);
    Handler Click;

  private:
    int value_ = 0;
};

class OptionButton : public Control {
  public:
    using Control::Control;
    bool Value() const { return value_; }
    // Selecting clears the rest of the group; deselecting touches nobody else.
    void SetValue(bool v);
    Handler Click;
    static void Group(const std::vector<OptionButton*>& members);

  private:
    bool value_ = false;
    std::vector<OptionButton*> peers_;
};

class TextBox : public Control {
  public:
    using Control::Control;
    const std::string& Text() const { return text_; }
    void SetText(const std::string& t);
    // Selects the whole text, so what is typed next replaces it.
    void SelectAll();
    // Changes with each SelectAll, so a view can tell when to select.
    unsigned long Selections() const { return selections_; }
    Handler Change;

  private:
    std::string text_;
    unsigned long selections_ = 0;
};

// Items shared by list and combo boxes. A sorted list keeps case-insensitive order.
class ItemList : public Control {
  public:
    explicit ItemList(std::string name = {}, bool sorted = false)
        : Control(std::move(name)), sorted_(sorted) {}
    bool Sorted() const { return sorted_; }
    int ListCount() const { return static_cast<int>(items_.size()); }
    const std::string& List(int i) const { return items_.at(static_cast<size_t>(i)); }
    const std::vector<std::string>& Items() const { return items_; }
    // Changes whenever the items change, so a view can tell when to refill.
    unsigned long Revision() const { return revision_; }
    int ListIndex() const { return index_; }
    void AddItem(const std::string& item);
    void AddItems(const std::vector<std::string>& items);
    void RemoveItem(int i);
    void Clear();
    // Replaces the list wholesale (used by sorts); keeps no selection.
    void SetItems(std::vector<std::string> items);
    Handler Click;

  protected:
    void SetIndexRaw(int i) { index_ = i; }

  private:
    bool sorted_;
    std::vector<std::string> items_;
    unsigned long revision_ = 0;
    int index_ = -1;
};

class ListBox : public ItemList {
  public:
    using ItemList::ItemList;
    bool SetListIndex(int i);
    std::string Text() const { return ListIndex() >= 0 ? List(ListIndex()) : std::string(); }
    Handler DblClick;
};

class ComboBox : public ItemList {
  public:
    // dropDownList: the text can only be one of the items.
    ComboBox(std::string name = {}, bool sorted = false, bool dropDownList = false)
        : ItemList(std::move(name), sorted), dropDownList_(dropDownList) {}
    bool DropDownList() const { return dropDownList_; }
    const std::string& Text() const { return text_; }
    // On a drop-down list a text that is no item is refused (returns false).
    bool SetText(const std::string& t);
    bool SetListIndex(int i);
    Handler Change;

  private:
    bool dropDownList_;
    std::string text_;
};

class ScrollBar : public Control {
  public:
    using Control::Control;
    int Value() const { return value_; }
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max);
    // A value outside the range is refused and leaves the value alone.
    bool SetValue(int v);
    // The spinner's arrows: up moves towards Min, down towards Max.
    void StepUp() { Step(min_); }
    void StepDown() { Step(max_); }
    Handler Change;

  private:
    void Step(int towards);
    int value_ = 0;
    int min_ = 0;
    int max_ = 32767;
};

class Timer : public Control {
  public:
    using Control::Control;
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    void Tick() {
        if (Enabled() && interval_ > 0 && OnTimer) OnTimer();
    }
    Handler OnTimer;

  private:
    int interval_ = 0;
};

// A folder chooser: the folder it points at.
class DirListBox : public Control {
  public:
    using Control::Control;
    const std::string& Path() const { return path_; }
    void SetPath(const std::string& p) {
        if (p == path_) return;
        path_ = p;
        Notify();
        if (Change) Change();
    }
    Handler Change;

  private:
    std::string path_;
};

class TabStrip : public Control {
  public:
    explicit TabStrip(std::string name = {}, std::vector<std::string> tabs = {})
        : Control(std::move(name)), tabs_(std::move(tabs)) {}
    const std::vector<std::string>& Tabs() const { return tabs_; }
    int SelectedIndex() const { return selected_; }
    void Select(int i);
    Handler Click;

  private:
    std::vector<std::string> tabs_;
    int selected_ = 0;
};

class MenuArray;

class MenuItem : public Control {
  public:
    using Control::Control;
    bool Checked() const { return checked_; }
    void SetChecked(bool c);
    bool Separator() const { return Caption() == "-"; }
    Handler Click;
    // The caption is, or holds, a name (a file, a mod, a command): shown as it stands, so an
    // "&" in it is no access key.
    bool nameCaption = false;
    std::vector<MenuItem*> children;
    // When set, this child stands for the array's items, shown in its place in their order.
    MenuArray* array = nullptr;

  private:
    bool checked_ = false;
};

// A menu item as designed: its name and caption (a null name keeps the item's own).
struct MenuEntry {
    MenuItem& item;
    const char* name;
    const char* caption;
};

// Names and captions the entries and adds them to the parent's items, in order.
void AddMenuEntries(MenuItem& parent, std::initializer_list<MenuEntry> entries);

// A numbered family of menu items: item 0 always exists, the others are created after the
// last one and destroyed before the array is refilled.
class MenuArray {
  public:
    explicit MenuArray(std::string name);
    int Count() const { return static_cast<int>(items_.size()); }
    MenuItem& operator[](int i) { return *items_.at(static_cast<size_t>(i)); }
    const MenuItem& operator[](int i) const { return *items_.at(static_cast<size_t>(i)); }
    MenuItem& Load();
    void UnloadAllButFirst();
    std::function<void(int)> Click;
    // A child for a parent menu's list that shows this array's items where it stands.
    MenuItem& Placeholder() { return placeholder_; }

  private:
    std::string name_;
    MenuItem placeholder_;
    std::vector<std::unique_ptr<MenuItem>> items_;
    // Unloaded items, the next one to load last: a long list refilled on every click then
    // allocates nothing. An item comes back as a new one would be.
    std::vector<std::unique_ptr<MenuItem>> unloaded_;
};

} // namespace vel
