// The editable list box's begin and end cases over a recording list box.

#include "ui/controls/CEditableListBox.h"
#include "tests/doubles/RecordingListControls.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

using Lines = std::vector<std::string>;

// These two match the Windows virtual key codes of the same names, defined here because no Windows
// header is included.
constexpr int VK_RETURN = 13;
constexpr int VK_ESCAPE = 27;

// Keeps each changed line as its index and its old text, for example "1:    20ms", and counts the
// ends of edits apart from the changes.
struct Parent : EditableListParent {
    void onLineChanged(int index, const std::string& old) override {
        changes.push_back(std::to_string(index) + ":" + old);
    }
    void onDelayEdited() override { ++edited; }
    std::vector<std::string> changes;
    int edited = 0;
};

class EditableList : public ::testing::Test {
protected:
    void SetUp() override {
        list.lines = {"[↓]A", "    20ms", "[↑]A"};
        list.selectLine(1);
    }

    sim::RecordingListBox list;
    Parent parent;
    // The box refers to the parent and reaches the list through the callback, so both are declared
    // before it and outlive it.
    CEditableListBox box{[this] { return &list; }, parent};
};

TEST_F(EditableList, CharacterOneOpensTheEditorOverTheSelectedLine) {
    box.onChar('a');
    EXPECT_FALSE(list.editorOpen());
    box.onChar(1);
    ASSERT_TRUE(list.editorOpen());
    EXPECT_EQ(list.editorText(), "    20ms");
    const int h = sim::RecordingListBox::LINE_HEIGHT;
    // The selected line is the second, so its top is at h. The editor starts 2 above it and is 4
    // taller, which leaves a margin of 2 on either side.
    EXPECT_EQ(list.editorRect, (Rect{0, h - 2, list.screenRect.width, h + 4}));
    EXPECT_EQ(box.editIndex(), 1);
}

TEST_F(EditableList, HowTheEditEnds) {
    struct Case {
        const char* what;
        const char* typed;
        void (*end)(CEditableListBox&);
        const char* line;
        Lines changes;
    };
    // Every end closes the editor and reports onDelayEdited once, even Escape and an unchanged
    // Enter. Only an end that stores a different text reports onLineChanged, with the text the
    // line had before.
    const Case cases[] = {
        {"Enter, unchanged",
         "    20ms",
         [](CEditableListBox& b) { b.editor().onKeyUp(VK_RETURN); },
         "    20ms",
         {}},
        {"Enter",
         "55",
         [](CEditableListBox& b) { b.editor().onKeyUp(VK_RETURN); },
         "55",
         {"1:    20ms"}},
        {"Escape",
         "55",
         [](CEditableListBox& b) { b.editor().onKeyUp(VK_ESCAPE); },
         "    20ms",
         {}},
        {"focus lost",
         "55",
         [](CEditableListBox& b) { b.editor().onKillFocus(); },
         "55",
         {"1:    20ms"}},
        {"scroll", "55", [](CEditableListBox& b) { b.onScroll(); }, "55", {"1:    20ms"}},
        {"resize", "55", [](CEditableListBox& b) { b.onSize(); }, "55", {"1:    20ms"}},
    };
    for (const Case& c : cases) {
        // All cases share one fixture object, so the lines, the selection and the parent's records
        // are put back by hand before each.
        SetUp();
        parent = {};
        box.onChar(1);
        list.editor = c.typed;
        c.end(box);
        EXPECT_FALSE(list.editorOpen()) << c.what;
        EXPECT_EQ(list.lines, (Lines{"[↓]A", c.line, "[↑]A"})) << c.what;
        EXPECT_EQ(list.selectedLine(), 1) << c.what;
        EXPECT_EQ(parent.changes, c.changes) << c.what;
        EXPECT_EQ(parent.edited, 1) << c.what;
        EXPECT_EQ(box.editIndex(), -1) << c.what;
    }
}

TEST_F(EditableList, EndsWithoutAnEditorSayNothing) {
    box.onScroll();
    box.onSize();
    box.editor().onKillFocus();
    EXPECT_EQ(parent.edited, 0);
}

TEST_F(EditableList, WithoutASelectedLineTheEditChangesNoLine) {
    // There are three lines, so 99 selects none. The editor still opens, empty and over a
    // rectangle of no size that has only the margin added: top 0 - 2, height 0 + 4.
    list.selectLine(99);
    box.onChar(1);
    ASSERT_TRUE(list.editorOpen());
    EXPECT_EQ(list.editorText(), "");
    EXPECT_EQ(list.editorRect, (Rect{0, -2, 0, 4}));
    list.editor = "77";
    box.editor().onKeyUp(VK_RETURN);
    EXPECT_EQ(list.lines, (Lines{"[↓]A", "    20ms", "[↑]A"}));
    EXPECT_EQ(parent.edited, 1);
}

} // namespace
} // namespace orbo
