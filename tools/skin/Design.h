#pragma once
// The one layout source of the default skin: every entry of every layout file with its rectangle,
// its look and its texts in both languages. The images are painted from it and the layout files
// written from it, so the two always agree.

#include "app/UiLanguage.h"
#include "platform/Geometry.h"

#include <string>
#include <vector>

namespace orbo::skin {

// How an entry looks in the images. The program draws the texts; the images hold everything else.
enum class Look {
    Unused,  // no rectangle: never hit, nothing drawn
    Text,    // a text the program draws; nothing in the images
    Heading, // a section title: a rule under the text
    Logo,    // the emblem beside the product name
    Button,
    Tab,
    WindowButton,
    Cell, // a step of a row of settings
    CheckBox,
    Radio,
    Swatch,      // filled with a level's colour by the program
    FunctionBox, // shows a button's function, opens the picker
    SlotLabel,   // lights up while its function box is hovered
    Slider,
    ColourChip,
    Preview,     // the lighting preview: a mouse lit in the page's colour
    Field,       // where the program places a text box or a list
    Panel,       // a framed area without its own control
    WarningSign, // decoration of the warning dialog
};

struct Entry {
    int number = 0;
    std::string label; // for the skin designer; ignored by the program
    Rect rect;
    Look look = Look::Unused;
    LanguagePair<std::string> text;
    Rgb colour; // ColourChip: the lighting colour it stands for
};

struct Section {
    std::string name;
    std::vector<Entry> entries;
};

// One layout file and the surface whose images it describes.
struct Surface {
    std::vector<Section> sections; // entries are written as label,x,y,width,height,text,
    Size size;
    std::vector<Point> outline;     // the shape of the window, a polygon inside its size
    std::vector<Entry> decorations; // painted under the entries, in no layout file
    // Entries of another layout file that this surface's images show too, in every look: the
    // common controls, which every page copies from its own images.
    std::vector<Entry> borrowed;
};

struct FunctionName {
    int code = 0;
    LanguagePair<std::string> name;
};

struct Design {
    Surface main;
    Surface advanced;
    Surface colour;
    Surface warning;
    std::vector<FunctionName> functionNames; // codes 1..54
    Size pickerSize;                         // ten rows
    Size subPickerSize;                      // twelve rows
};

const Design& defaultDesign();

} // namespace orbo::skin
