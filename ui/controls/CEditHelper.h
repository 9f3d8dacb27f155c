#pragma once
// The in-place editor of an editable list box: it tells the list box when Enter or Escape is
// released in it and when it loses the focus.

namespace orbo {

class CEditableListBox;

class CEditHelper {
public:
    explicit CEditHelper(CEditableListBox& list) : list_(list) {}

    void onKeyUp(int virtualKey);
    void onKillFocus();

private:
    CEditableListBox& list_;
};

} // namespace orbo
