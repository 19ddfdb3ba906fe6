/*
 * Builds the options window from the FrmOptions model. Each control is made by a Bind helper from
 * its model control and the dispatcher, then stacked in one vertical layout: group boxes, a
 * found-program label and the OK/Cancel row. The size is fixed once everything is added. A close
 * from the title bar goes to the model's CloseBox handler instead of closing the window.
 */
#include "ui/options_window.h"

#include "ui/binders.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vel::ui {

OptionsWindow::OptionsWindow(FrmOptions& f, Dispatcher& d, QWidget* parent)
    : FormWindow(f, d, &f.cmdOK, parent), options_(f) {
    auto* v = new QVBoxLayout(this);

    QGroupBox* config = BindFrame(f.fraConfigFiles, f, d, this);
    auto* cv = new QVBoxLayout(config);
    cv->addWidget(BindCheckBox(f.chkAutoCreateAutoexec, f, d, config));
    // Each box is reached by its label's access key.
    QComboBox* include = BindComboBox(f.txtCFGAlwaysInc, f, d, config);
    QComboBox* execute = BindComboBox(f.cmbCFGAlwaysExec, f, d, config);
    // Both boxes are bound before either label, so each label can be given its finished box.
    cv->addWidget(BindLabel(f.lblAlwaysInc, f, d, config, include));
    cv->addWidget(include);
    cv->addWidget(BindLabel(f.lblAlwaysExec, f, d, config, execute));
    cv->addWidget(execute);
    v->addWidget(config);

    QGroupBox* misc = BindFrame(f.fraMiscOptions, f, d, this);
    auto* mv = new QVBoxLayout(misc);
    mv->addWidget(BindCheckBox(f.chkAllErrors, f, d, misc));
    mv->addWidget(BindCheckBox(f.chkJoinFromAddress, f, d, misc));
    mv->addWidget(BindCheckBox(f.chkSaveOnExit, f, d, misc));
    auto* clear = new QHBoxLayout;
    clear->addWidget(BindButton(f.cmdClearHostHistory, f, d, misc));
    clear->addWidget(BindButton(f.cmdClearComHistory, f, d, misc));
    // The stretch keeps the two clear buttons at their natural width on the left.
    clear->addStretch(1);
    mv->addLayout(clear);
    v->addWidget(misc);

    QGroupBox* maps = BindFrame(f.fraMapSettings, f, d, this);
    auto* pv = new QVBoxLayout(maps);
    pv->addWidget(BindCheckBox(f.chkDelMapStar, f, d, maps));
    pv->addWidget(BindCheckBox(f.chkCheckAllMaps, f, d, maps));
    pv->addWidget(BindCheckBox(f.chkAddIDMaps, f, d, maps));
    v->addWidget(maps);

    // The folder comes first: the program found for the game depends on it.
    QGroupBox* quake = BindFrame(f.fraQuakeFolder, f, d, this, true);
    auto* qh = new QHBoxLayout(quake);
    // Stretch factor 1 gives the path label all spare width, so the browse button keeps its own
    // size.
    qh->addWidget(BindPathLabel(f.lblQuakeFolder, f, d, quake), 1);
    qh->addWidget(BindButton(f.cmdBrowseQuakeFolder, f, d, quake));
    v->addWidget(quake);

    QGroupBox* program = BindFrame(f.fraGameProgram, f, d, this, true);
    auto* gh = new QHBoxLayout(program);
    gh->addWidget(BindTextBox(f.txtGameProgram, f, d, program), 1);
    gh->addWidget(BindButton(f.cmdBrowseGameProgram, f, d, program));
    v->addWidget(program);
    QLabel* found = BindLabel(f.lblGameProgramFound, f, d, this);
    // Wrapping lets a long found-program message break into lines instead of widening the window.
    found->setWordWrap(true);
    v->addWidget(found);

    v->addLayout(ButtonRow({&f.cmdOK, &f.cmdCancel}));
    // This must come last: the hint is taken from the finished layout, and the window cannot be
    // resized afterwards.
    setFixedSize(sizeHint());
}

void OptionsWindow::closeEvent(QCloseEvent* event) {
    // Ignored so that Qt never closes the window itself. When the model is visible and has a
    // CloseBox handler, that handler runs through the dispatcher. Otherwise the window stays open.
    event->ignore();
    if (options_.Visible() && options_.CloseBox) dispatch_.Run([this] { options_.CloseBox(); });
}

} // namespace vel::ui
