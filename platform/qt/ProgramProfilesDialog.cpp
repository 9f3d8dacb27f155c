/*
 * Edits the program rules that the host keeps; the dialog holds no rules of its own. The
 * constructor builds and connects the widgets but leaves the lists empty, so refresh() must run
 * before they show anything. Each edit takes a copy of the host's rules, alters it, hands it back
 * through changeRules() and calls refresh(), which draws everything again from the host. Selecting
 * a rule or an open window just fills the input fields; nothing changes until Add. Signals are
 * blocked while the widgets are filled, or filling them would count as the user's edits.
 */
#include "platform/qt/ProgramProfilesDialog.h"

#include "config/ConfigFile.h"
#include "platform/qt/QtProgramProfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orbo::qt {

namespace {

// kTexts fills these by position and they share one type, so two swapped entries would still
// compile: keep both languages in this order.
struct Texts {
    const char* title;
    const char* enabled;
    const char* way;
    const char* rules;
    const char* program;
    const char* configuration;
    const char* add;
    const char* remove;
    const char* windows;
    const char* windowClass;
    const char* executable;
    const char* windowTitle;
    const char* refresh;
    const char* configurationN; // followed by the number
    const char* programColumn;
    const char* configurationColumn;
    const char* badName;
};

// The strings are UTF-8 and go through QString::fromUtf8. "&" marks the access key, and both
// languages use the same ones: S, P, C, A, R and F. The entry before a configuration number keeps
// its trailing blank, as the number is appended directly.
constexpr LanguagePair<Texts> kTexts{
    {
        "Program Profiles",
        "&Switch the mouse's configuration by the program in front",
        "Window in front learnt by:",
        "Rules",
        "&Program:",
        "&Configuration:",
        "&Add",
        "&Remove",
        "Programs with a window open now (choose one to add it)",
        "Class",
        "Executable",
        "Title",
        "Re&fresh",
        "Configuration ",
        "Program",
        "Configuration",
        "Name a program by its window class or its executable's file name (no blank at either end, "
        "at most 255 bytes); at most 64 rules.",
    },
    {
        "プログラムプロファイル",
        "前面のプログラムでマウスの設定を切り替える(&S)",
        "前面のウィンドウの検出方法:",
        "ルール",
        "プログラム(&P):",
        "設定(&C):",
        "追加(&A)",
        "削除(&R)",
        "いまウィンドウを開いているプログラム(選ぶと追加できます)",
        "クラス",
        "実行ファイル",
        "タイトル",
        "更新(&F)",
        "設定 ",
        "プログラム",
        "設定",
        "プログラムはウィンドウクラスか実行ファイル名で指定します(前後に空白なし、255 "
        "バイトまで)。ルールは 64 件までです。",
    }};

// Roomy enough for a few rules and windows; on a screen with less free room (a 768-pixel laptop
// screen at 1.25x) the dialog takes what the screen leaves, its title bar included, so that Close
// stays on the screen; the two lists give up the height.
QSize openingSize(const QWidget& dialog) {
    QSize size(560, 620);
    if (const QScreen* screen = dialog.screen()) {
        const QStyle* style = dialog.style();
        // Reckoned from the style, because the window system has not yet put a frame around a
        // dialog that was not shown.
        const int frame = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog) +
                          2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &dialog);
        const QRect free = screen->availableGeometry();
        // Takes the smaller value in each direction: with 574 pixels of free height and a frame of
        // 30, the height is 544 instead of 620.
        size = size.boundedTo(QSize(free.width(), free.height() - frame));
    }
    // The minimum comes last and so wins over the screen's limit. It depends on the layout, which
    // is why the constructor asks for the size after filling it.
    return size.expandedTo(dialog.minimumSizeHint());
}

} // namespace

// The host is kept by reference and must outlive the dialog. Widgets made here without a parent
// get one when their layout is installed, and Qt deletes them with the dialog; the raw pointers
// own nothing.
ProgramProfilesDialog::ProgramProfilesDialog(QtProgramProfiles& host, UiLanguage language)
    : host_(host), language_(language) {
    const Texts& t = kTexts.in(language);
    setWindowTitle(QString::fromUtf8(t.title));

    enabled_ = new QCheckBox(QString::fromUtf8(t.enabled));
    way_ = new QLabel;
    way_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    way_->setWordWrap(true);

    rules_ = new QTableWidget(0, 2);
    rules_->setHorizontalHeaderLabels(
        {QString::fromUtf8(t.programColumn), QString::fromUtf8(t.configurationColumn)});
    rules_->setAccessibleName(QString::fromUtf8(t.rules));
    rules_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rules_->setSelectionMode(QAbstractItemView::SingleSelection);
    rules_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rules_->horizontalHeader()->setStretchLastSection(true);
    rules_->verticalHeader()->hide();
    // Tab leaves the table for the next widget instead of walking through its cells.
    rules_->setTabKeyNavigation(false);

    program_ = new QLineEdit;
    // Counts UTF-16 units, while the limit is in bytes: 100 kana fit here yet take 300 bytes in
    // UTF-8. addRule() therefore still has to deal with a name that is refused.
    program_->setMaxLength(static_cast<int>(kProgramNameBytes));
    config_ = new QComboBox;
    // The number is stored as the item's data, and configuration n sits at index n - 1; addRule()
    // relies on the first, takeSelectedRule() on the second.
    for (int n = 1; n <= kUserConfigs; ++n)
        config_->addItem(QString::fromUtf8(t.configurationN) + QString::number(n), n);
    problem_ = new QLabel;
    problem_->setWordWrap(true);
    problem_->hide();
    add_ = new QPushButton(QString::fromUtf8(t.add));
    remove_ = new QPushButton(QString::fromUtf8(t.remove));

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8(t.program), program_);
    form->addRow(QString::fromUtf8(t.configuration), config_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addStretch();

    auto* rulesBox = new QGroupBox(QString::fromUtf8(t.rules));
    auto* rulesLayout = new QVBoxLayout(rulesBox);
    rulesLayout->addWidget(rules_);
    rulesLayout->addLayout(form);
    rulesLayout->addWidget(problem_);
    rulesLayout->addLayout(buttons);

    windows_ = new QTreeWidget;
    windows_->setHeaderLabels({QString::fromUtf8(t.windowClass), QString::fromUtf8(t.executable),
                               QString::fromUtf8(t.windowTitle)});
    windows_->setRootIsDecorated(false);
    windows_->setAccessibleName(QString::fromUtf8(t.windows));
    auto* refresh = new QPushButton(QString::fromUtf8(t.refresh));
    auto* windowsBox = new QGroupBox(QString::fromUtf8(t.windows));
    auto* windowsLayout = new QVBoxLayout(windowsBox);
    windowsLayout->addWidget(windows_);
    windowsLayout->addWidget(refresh, 0, Qt::AlignLeft);

    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    auto* wayRow = new QHBoxLayout;
    auto* wayLabel = new QLabel(QString::fromUtf8(t.way));
    // The buddy ties the label to the value beside it, for screen readers.
    wayLabel->setBuddy(way_);
    wayRow->addWidget(wayLabel);
    wayRow->addWidget(way_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(enabled_);
    layout->addLayout(wayRow);
    layout->addWidget(rulesBox);
    layout->addWidget(windowsBox);
    layout->addWidget(close);
    resize(openingSize(*this));

    // Enter in the program's box adds the rule; elsewhere it does what the widget there does,
    // not a default button's click.
    for (QPushButton* button : {add_, remove_, refresh, close->button(QDialogButtonBox::Close)})
        button->setAutoDefault(false);

    connect(enabled_, &QCheckBox::toggled, this, &ProgramProfilesDialog::setEnabled);
    connect(add_, &QPushButton::clicked, this, &ProgramProfilesDialog::addRule);
    connect(remove_, &QPushButton::clicked, this, &ProgramProfilesDialog::removeRule);
    connect(program_, &QLineEdit::returnPressed, this, &ProgramProfilesDialog::addRule);
    connect(rules_, &QTableWidget::itemSelectionChanged, this,
            &ProgramProfilesDialog::takeSelectedRule);
    connect(windows_, &QTreeWidget::itemSelectionChanged, this,
            &ProgramProfilesDialog::takeOpenWindow);
    // Activating an item takes it even when it was selected already, which sends no selection
    // change. With the focus in the program's box, Enter then adds the rule.
    connect(windows_, &QTreeWidget::itemActivated, this, [this] {
        takeOpenWindow();
        program_->setFocus();
    });
    connect(refresh, &QPushButton::clicked, this, &ProgramProfilesDialog::listOpenWindows);
    // The Close button has the reject role, so its click arrives as rejected.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ProgramProfilesDialog::refresh() {
    const ProgramRules& rules = host_.rules();
    {
        // Without the block a changed check mark would call setEnabled(), which saves the rules
        // and calls refresh() again. The inner scope ends the block at once.
        const QSignalBlocker block(enabled_);
        enabled_->setChecked(rules.enabled);
    }
    way_->setText(QString::fromStdString(host_.wayText()));
    // Kept by name, not by row, since adding or removing a rule can shift the rows.
    const QString selected =
        rules_->currentRow() >= 0 && rules_->item(rules_->currentRow(), 0) != nullptr
            ? rules_->item(rules_->currentRow(), 0)->text()
            : QString();
    // Lasts to the end of the method: selecting a row below would otherwise run takeSelectedRule()
    // and overwrite what the user has in the input fields.
    const QSignalBlocker block(rules_);
    rules_->setRowCount(static_cast<int>(rules.rules.size()));
    const Texts& t = kTexts.in(language_);
    for (int row = 0; row < rules_->rowCount(); ++row) {
        const ProgramRule& rule = rules.rules[static_cast<std::size_t>(row)];
        // The table owns its items and deletes the one that a new item replaces.
        rules_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(rule.program)));
        rules_->setItem(row, 1,
                        new QTableWidgetItem(QString::fromUtf8(t.configurationN) +
                                             QString::number(rule.config)));
        if (rules_->item(row, 0)->text() == selected)
            rules_->selectRow(row);
    }
    // Enabled whenever there are rules, even with no row chosen; removeRule() checks for the row
    // itself.
    remove_->setEnabled(!rules.rules.empty());
    listOpenWindows();
}

// Asks the host anew each time, so the selection in the list is lost. The block keeps clear() from
// reaching takeOpenWindow(). An item made with the tree as its parent is appended to it and owned
// by it.
void ProgramProfilesDialog::listOpenWindows() {
    const QSignalBlocker block(windows_);
    windows_->clear();
    for (const FocusedWindow& window : host_.openWindows()) {
        auto* item = new QTreeWidgetItem(windows_, {QString::fromStdString(window.windowClass),
                                                    QString::fromStdString(window.executable),
                                                    QString::fromStdString(window.title)});
        // The title column can be too narrow for a long title; the tooltip shows it in full.
        item->setToolTip(2, item->text(2));
    }
    // The class and executable columns fit their contents; the title gets the width that is left.
    for (int column = 0; column < 2; ++column)
        windows_->resizeColumnToContents(column);
}

// Works on a copy, so a refused name leaves the host's rules as they were: the reason appears and
// the text is selected for retyping. Blanks around the name are trimmed first and do not cause a
// refusal.
void ProgramProfilesDialog::addRule() {
    ProgramRules rules = host_.rules();
    const std::string program = program_->text().trimmed().toStdString();
    if (!setRule(rules, program, config_->currentData().toInt())) {
        problem_->setText(QString::fromUtf8(kTexts.in(language_).badName));
        problem_->show();
        program_->setFocus();
        program_->selectAll();
        return;
    }
    problem_->hide();
    host_.changeRules(rules);
    refresh();
}

void ProgramProfilesDialog::removeRule() {
    const int row = rules_->currentRow();
    if (row < 0 || rules_->item(row, 0) == nullptr)
        return;
    ProgramRules rules = host_.rules();
    // The box offers configurations from 1 up; 0 stands for none and takes the program's rule out.
    // The rule is found by the name in the table, not by its row.
    setRule(rules, rules_->item(row, 0)->text().toStdString(), 0);
    host_.changeRules(rules);
    refresh();
}

// Hides QWidget::setEnabled: called on this class, it switches and saves the feature, and does not
// make the dialog accept or ignore input.
void ProgramProfilesDialog::setEnabled(bool enabled) {
    ProgramRules rules = host_.rules();
    rules.enabled = enabled;
    host_.changeRules(rules);
    refresh();
}

void ProgramProfilesDialog::takeOpenWindow() {
    const QTreeWidgetItem* item = windows_->currentItem();
    if (item == nullptr)
        return;
    // The window class goes first; the executable stands in when the class is empty.
    program_->setText(item->text(0).isEmpty() ? item->text(1) : item->text(0));
}

void ProgramProfilesDialog::takeSelectedRule() {
    const int row = rules_->currentRow();
    // The table shows the rules as of the last refresh(), so the row is checked against the host's
    // present list before it is used as an index.
    if (row < 0 || static_cast<std::size_t>(row) >= host_.rules().rules.size())
        return;
    const ProgramRule& rule = host_.rules().rules[static_cast<std::size_t>(row)];
    program_->setText(QString::fromStdString(rule.program));
    // Configuration 3 is at index 2.
    config_->setCurrentIndex(rule.config - 1);
}

} // namespace orbo::qt
