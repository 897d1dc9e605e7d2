// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtplatform.h"

#include "../app/picturereader.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace variorbe::ui {

namespace {

// A line may end there; nothing is drawn.
const QChar kBreak(0x200B);

QString breakableWord(const QString& word, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(word) <= width) {
        return word;
    }
    QString broken;
    const QStringList parts = word.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = i + 1 < parts.size() ? parts[i] + QLatin1Char('/') : parts[i];
        if (metrics.horizontalAdvance(part) <= width) {
            broken += part;
        } else {
            // Between letters as the eye sees them: an accent stays on its letter.
            QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, part);
            qsizetype from = 0;
            for (qsizetype to = letters.toNextBoundary(); to > 0; to = letters.toNextBoundary()) {
                broken += (from > 0 ? QString(kBreak) : QString()) + part.mid(from, to - from);
                from = to;
            }
        }
        if (i + 1 < parts.size()) {
            broken += kBreak;
        }
    }
    return broken;
}

// `message` with a line break allowed (a zero-width space) inside each word wider than `width`
// pixels: after the slashes of a path, then between the letters of a part still too wide.
QString breakableText(const QString& message, const QFontMetrics& metrics, int width) {
    QString text;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= message.size(); ++i) {
        if (i == message.size() || message[i].isSpace()) {
            text += breakableWord(message.mid(start, i - start), metrics, width);
            if (i < message.size()) {
                text += message[i];
            }
            start = i + 1;
        }
    }
    return text;
}

} // namespace

void showErrorBox(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Variorbe"), QString(), QMessageBox::Ok, parent);
    // Qt sizes the box on its longest word, up to the screen's width, and cuts what does not fit.
    // With no word wider than a third of the screen (600 pixels at most, some hundred letters),
    // the box keeps within its usual width and shows every letter; shorter words are left whole.
    int width = 600;
    if (const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen()) {
        width = std::min(width, screen->availableGeometry().width() / 3);
    }
    box.setText(breakableText(message, QFontMetrics(box.font()), width));
    box.exec();
}

std::optional<QString> QtPlatform::askText(const QString& title, const QString& prompt) {
    QInputDialog dialog(window_);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // The code is not shown while it is typed.
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annuler"));
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        label->setWordWrap(true);
    }
    dialog.resize(420, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

void QtPlatform::showError(const QString& message) {
    showErrorBox(window_, message);
}

PictureLoad QtPlatform::loadPicture(const QString& bareName, QSize boxPixels) {
    // The box is given at 100 %: decoded at the size the zoom shows it.
    const qreal ratio = (window_ != nullptr ? window_->devicePixelRatioF() : qApp->devicePixelRatio()) *
                        (scale_ != nullptr ? scale_->factor() : 1.0);
    return readPicture(QDir::current(), bareName, (QSizeF(boxPixels) * ratio).toSize());
}

void QtPlatform::quit() {
    if (window_ != nullptr) {
        window_->hide();
    }
    QCoreApplication::exit(0);
}

} // namespace variorbe::ui
