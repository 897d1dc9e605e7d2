// SPDX-License-Identifier: GPL-3.0-or-later
#include "icemodeldialog.h"

#include "curves.h"
#include "periodogramdialog.h"
#include "typography.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace variorbe::paleo {

namespace {

using science::Quantity;

// The order is also that of the entries in the model list: model() uses the list's index here, and
// setModel() counts on Imbrie being at 1.
const Quantity kModels[] = {Quantity::GanopolskiIce, Quantity::ImbrieIce};

} // namespace

// Builds the window in an order that matters: the lists are filled and the boxes created before
// their signals can reach compare() or readParameters(), which need all the widgets. The last
// calls then fill the boxes from the timeline and write the first result.
IceModelDialog::IceModelDialog(science::Timeline& timeline, const ui::Scale& scale, QWidget* parent)
    : QDialog(parent), timeline_(timeline), scale_(scale) {
    setWindowTitle(QStringLiteral("Modèles de glace"));
    setObjectName(QStringLiteral("iceModels"));
    auto* layout = new QVBoxLayout(this);
    auto* choices = new QFormLayout;
    modelChoice_ = new QComboBox(this);
    modelChoice_->setObjectName(QStringLiteral("model"));
    for (Quantity q : kModels) {
        modelChoice_->addItem(rowText(curve(q).menuName));
    }
    recordChoice_ = new QComboBox(this);
    recordChoice_->setObjectName(QStringLiteral("record"));
    // Kept as a member because record() looks up the list's index in it; the entries are added in
    // the same order and must stay so.
    records_ = readableIceRecords(timeline_.data());
    for (Quantity q : records_) {
        recordChoice_->addItem(rowText(curve(q).menuName));
    }
    choices->addRow(QStringLiteral("&Modèle comparé :"), modelChoice_);
    choices->addRow(QStringLiteral("&Enregistrement :"), recordChoice_);
    layout->addLayout(choices);

    auto* imbrie = new QGroupBox(QStringLiteral("Imbrie et Imbrie (1980) : l'insolation seule"), this);
    auto* imbrieForm = new QFormLayout(imbrie);
    auto* ganopolski =
        new QGroupBox(QStringLiteral("Ganopolski (2024) : un seuil de taille de la calotte"), this);
    auto* ganopolskiForm = new QFormLayout(ganopolski);
    // Creates the box through addParameter() and puts it in its group. The names given below are
    // the keys that showParameters() and readParameters() look up, so a name changed here must be
    // changed there too.
    const auto add = [this](QFormLayout* form, const QString& name, const QString& label, double low,
                            double high, double step, int decimals, const QString& suffix) {
        QDoubleSpinBox* box = addParameter(name, label, low, high, step, decimals, suffix);
        form->addRow(label, box);
    };
    add(imbrieForm, QStringLiteral("tauM"), QStringLiteral("Temps de réponse τm :"), 1, 100, 1, 1,
        QStringLiteral(" milliers d'années"));
    add(imbrieForm, QStringLiteral("b"), QStringLiteral("Asymétrie b (fonte plus rapide) :"), 0, 0.95, 0.05,
        2, QString());
    add(ganopolskiForm, QStringLiteral("f1"), QStringLiteral("Seuil de croissance f1 :"), -60, 0, 1, 0,
        QStringLiteral(" W/m²"));
    add(ganopolskiForm, QStringLiteral("f2"), QStringLiteral("Seuil de fonte totale f2 :"), 0, 60, 1, 0,
        QStringLiteral(" W/m²"));
    add(ganopolskiForm, QStringLiteral("tau1"), QStringLiteral("Temps de croissance τ1 :"), 1, 100, 1, 0,
        QStringLiteral(" milliers d'années"));
    add(ganopolskiForm, QStringLiteral("tau2"), QStringLiteral("Temps de déglaciation τ2 :"), 1, 50, 1, 0,
        QStringLiteral(" milliers d'années"));
    add(ganopolskiForm, QStringLiteral("vc"), QStringLiteral("Taille critique v_c :"), 0.2, 3, 0.1, 1,
        QString());
    auto* models = new QHBoxLayout;
    models->addWidget(ganopolski);
    models->addWidget(imbrie);
    layout->addLayout(models);

    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("result"));
    result_->setWordWrap(true);
    // The sentence is shown as written, with no guess by the label at whether it holds rich text.
    result_->setTextFormat(Qt::PlainText);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Must come after the interaction flags: selecting text by keyboard makes QLabel set its
    // policy to click focus, and the Tab key would then skip the result.
    result_->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(result_);
    auto* meaning = new QLabel(this);
    meaning->setWordWrap(true);
    meaning->setText(
        QStringLiteral("Les deux modèles calculent la glace de l'hémisphère Nord à partir de "
                       "l'insolation choisie sur le panneau, depuis 800") +
        kThin + QStringLiteral("000 ans. Avec l'insolation seule (Imbrie), la glace suit les cycles de 23") +
        kThin + QStringLiteral("000 et 41") + kThin + QStringLiteral("000 ans mais pas le rythme de 100") +
        kThin + QStringLiteral("000 ans, et la terminaison V (424") + kThin +
        QStringLiteral("000 ans) manque. Avec un seuil, une calotte qui doit dépasser une taille "
                       "critique avant qu'une hausse de l'insolation d'été puisse la faire fondre "
                       "(Ganopolski), le rythme de 100") +
        kThin + QStringLiteral("000 ans et les huit terminaisons apparaissent."));
    layout->addWidget(meaning);

    auto* buttons = new QHBoxLayout;
    auto* published = new QPushButton(QStringLiteral("&Valeurs publiées"), this);
    published->setObjectName(QStringLiteral("published"));
    auto* close = new QPushButton(QStringLiteral("&Fermer"), this);
    buttons->addWidget(published);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(published, &QPushButton::clicked, this, &IceModelDialog::publishedValues);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Connected only after the lists are filled. The first addItem() selects index 0 and emits
    // this signal, which would otherwise call compare() before the result label exists.
    connect(modelChoice_, &QComboBox::currentIndexChanged, this, [this] {
        compare();
        emit changed();
    });
    connect(recordChoice_, &QComboBox::currentIndexChanged, this, [this] {
        compare();
        emit changed();
    });
    showParameters();
    compare();
    rescale();
}

QDoubleSpinBox* IceModelDialog::addParameter(const QString& name, const QString& label, double low,
                                             double high, double step, int decimals, const QString& suffix) {
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(name);
    // Drops the space and colon at the end, so "Seuil de croissance f1 :" is read as "Seuil de
    // croissance f1". Each label must therefore end with these two characters.
    box->setAccessibleName(label.chopped(2));
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    // French decimal comma, whatever the desktop's language.
    box->setLocale(QLocale(QLocale::French, QLocale::France));
    // The model follows each step of the arrows, not only the end of typing.
    box->setKeyboardTracking(false);
    // Connected after the range is set, because setRange(1, 100) already moves the value from 0 to
    // 1 and emits the signal. readParameters() would then look for boxes not yet created and use a
    // null pointer.
    connect(box, &QDoubleSpinBox::valueChanged, this, &IceModelDialog::readParameters);
    parameters_.push_back(box);
    return box;
}

// Finds a box by its object name and returns null for an unknown one. The callers use the result
// unchecked, so they may ask only for names given in the constructor.
QDoubleSpinBox* IceModelDialog::parameter(const QString& name) const {
    for (QDoubleSpinBox* box : parameters_) {
        if (box->objectName() == name) {
            return box;
        }
    }
    return nullptr;
}

Quantity IceModelDialog::model() const {
    return kModels[modelChoice_->currentIndex()];
}

Quantity IceModelDialog::record() const {
    // The index is valid because readableIceRecords() always keeps the temperature, so the list
    // has at least one entry.
    return records_[std::size_t(recordChoice_->currentIndex())];
}

// Any quantity other than ImbrieIce selects Ganopolski. A real change of index runs compare() and
// emits changed() through the list's signal; choosing the current model again does neither.
void IceModelDialog::setModel(Quantity model) {
    modelChoice_->setCurrentIndex(model == Quantity::ImbrieIce ? 1 : 0);
}

void IceModelDialog::showParameters() {
    // Each setValue() below can call readParameters(). Without this flag, the first box filled
    // would send the old contents of the others to the timeline, replacing the values about to be
    // shown.
    showing_ = true;
    const science::ImbrieParameters& i = timeline_.imbrie();
    const science::GanopolskiParameters& g = timeline_.ganopolski();
    parameter(QStringLiteral("tauM"))->setValue(i.tauM);
    parameter(QStringLiteral("b"))->setValue(i.b);
    parameter(QStringLiteral("f1"))->setValue(g.f1);
    parameter(QStringLiteral("f2"))->setValue(g.f2);
    parameter(QStringLiteral("tau1"))->setValue(g.tau1);
    parameter(QStringLiteral("tau2"))->setValue(g.tau2);
    parameter(QStringLiteral("vc"))->setValue(g.vc);
    showing_ = false;
}

// Reads all the boxes of both models whichever one changed. The values are those displayed, within
// each box's range and rounded to its decimals: a threshold of -16.4 would show, and be written
// back, as -16.
void IceModelDialog::readParameters() {
    if (showing_) {
        return;
    }
    science::ImbrieParameters i;
    i.tauM = parameter(QStringLiteral("tauM"))->value();
    i.b = parameter(QStringLiteral("b"))->value();
    science::GanopolskiParameters g;
    g.f1 = parameter(QStringLiteral("f1"))->value();
    g.f2 = parameter(QStringLiteral("f2"))->value();
    g.tau1 = parameter(QStringLiteral("tau1"))->value();
    g.tau2 = parameter(QStringLiteral("tau2"))->value();
    g.vc = parameter(QStringLiteral("vc"))->value();
    // Both models are set before the comparison, so that it runs once on the complete new
    // parameters.
    timeline_.setImbrie(i);
    timeline_.setGanopolski(g);
    compare();
    emit changed();
}

void IceModelDialog::publishedValues() {
    // Default-constructed parameters are the values this button restores. The timeline gets them
    // first, since showParameters() reads from it; as that call keeps the boxes quiet, changed()
    // is emitted once and not once per box.
    timeline_.setImbrie(science::ImbrieParameters{});
    timeline_.setGanopolski(science::GanopolskiParameters{});
    showParameters();
    compare();
    emit changed();
}

// Recomputes the result for the chosen model, record and window. It doesn't emit changed(): the
// callers that answer a user's action do so afterwards, when comparison_ is up to date, and the
// constructor's call stays silent.
void IceModelDialog::compare() {
    const auto [newest, oldest] = analysisWindow(timeline_);
    comparison_ = compareIce(timeline_, model(), record(), newest, oldest);
    // The visible sentence and the one for screen readers change together, and only when the
    // wording differs.
    if (result_->text() != comparison_.text) {
        result_->setText(comparison_.text);
        result_->setAccessibleDescription(comparison_.text);
    }
}

void IceModelDialog::rescale() {
    // Child widgets without a font of their own inherit the window's, so one call resizes the
    // whole dialog.
    setFont(scale_.font(kLessonPoints));
}

} // namespace variorbe::paleo
