#include "platform/qt/QtDialogs.h"

#include "platform/qt/QtScreenArea.h"
#include "platform/qt/X11FocusReturn.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStringList>
#include <QTranslator>

#include <cstdio>

namespace orbo::qt {
namespace {

std::optional<std::string> runFileDialog(QWidget* owner, const FileDialogOptions& options,
                                         QFileDialog::AcceptMode mode) {
    // A folder remembered from an earlier run may be gone since: the nearest one still there.
    QString folder = QString::fromStdString(options.initialFolder);
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const qsizetype slash = folder.lastIndexOf('/');
        folder = slash > 0 ? folder.left(slash) : slash == 0 && folder != "/" ? "/" : QString();
    }
    QFileDialog dialog(owner, QString(), folder.isEmpty() ? QDir::homePath() : folder,
                       qtFileFilter(options.filter));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromStdString(options.defaultExtension));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    takeBackActivation(owner);
    if (!chosen)
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

// Room the window manager takes in a title bar beside the title: the window's icon and its
// buttons.
constexpr int TITLE_BAR_ROOM = 160;

// A box at least as wide as its title needs, so the window manager does not cut it; one without
// a window shown to stand over goes to the middle of the screen that holds the pointer.
void placeMessageBox(QMessageBox& box, const QWidget* owner) {
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + TITLE_BAR_ROOM;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    if (owner != nullptr && owner->isVisible())
        return;
    const QSize size = box.sizeHint().expandedTo(QSize(width, 0));
    const Rect screen = screenAreaAt(QCursor::pos());
    box.move(screen.x + (screen.width - size.width()) / 2,
             screen.y + (screen.height - size.height()) / 2);
}

} // namespace

QString qtFileFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        // A description may name its patterns already ("All Files(*.dat)"); they are shown once.
        const QString patterns = "(" + QString(parts[i + 1]).replace(';', ' ') + ")";
        QString description = parts[i];
        if (description.endsWith(patterns))
            description.chop(patterns.size());
        filters << description.trimmed() + " " + patterns;
    }
    return filters.join(";;");
}

QtDialogs::QtDialogs() = default;

// A translator takes itself out of the application when it goes.
QtDialogs::~QtDialogs() = default;

void QtDialogs::useLanguage(UiLanguage language) {
    if (translator_ != nullptr) {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    if (language == UiLanguage::English)
        return;
    // The second language's texts are Japanese.
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Japanese), "qtbase", "_", folder)) {
        if (!toldMissing_)
            std::fprintf(stderr,
                         "ORBO_GMouse: no Japanese translation of Qt in %s; the dialogs' own "
                         "buttons stay English\n",
                         folder.toLocal8Bit().constData());
        toldMissing_ = true;
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
}

MessageBoxResult QtDialogs::messageBox(const std::string& text, MessageBoxStyle style) {
    const bool confirm = style == MessageBoxStyle::OkCancelQuestion;
    QMessageBox box(confirm ? QMessageBox::Question : QMessageBox::NoIcon,
                    QCoreApplication::applicationName(), QString::fromStdString(text),
                    confirm ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, owner_);
    // Some messages carry what the user is to type elsewhere (the web page's address).
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    placeMessageBox(box, owner_);
    const bool ok = box.exec() == QMessageBox::Ok;
    takeBackActivation(owner_);
    return ok ? MessageBoxResult::Ok : MessageBoxResult::Cancel;
}

void QtDialogs::tellFailure(const std::string& text) {
    std::fprintf(stderr, "ORBO_GMouse: %s\n", text.c_str());
    std::fflush(stderr);
    messageBox(text, MessageBoxStyle::Ok);
}

std::optional<std::string> QtDialogs::openFile(const FileDialogOptions& options) {
    return runFileDialog(owner_, options, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtDialogs::saveFile(const FileDialogOptions& options) {
    return runFileDialog(owner_, options, QFileDialog::AcceptSave);
}

void QtDialogs::aboutBox(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Information, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Ok, owner_);
    placeMessageBox(box, owner_);
    box.exec();
    takeBackActivation(owner_);
}

std::optional<Rgb> QtDialogs::chooseColour(Rgb initial) {
    QColorDialog dialog(QColor(initial.r, initial.g, initial.b), owner_);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    takeBackActivation(owner_);
    if (!accepted)
        return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    return Rgb{static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
               static_cast<uint8_t>(chosen.blue())};
}

} // namespace orbo::qt
