/*
 * Lets the clerk confirm the session's branch, unit and warehouse in three lists: choosing a
 * branch refills the units, and choosing a unit refills the warehouses. QVPrepare reads the
 * branches, QVStart then applies the home branch and unit of the user record, and the lower lists
 * are read when needed. The choice is held in branch_, unit_ and warehouse_, where 0 stands for
 * none, and reaches frUser only through select(). ConfirmWorkArea runs the screen and has the
 * program's first readings planned while it is up.
 */
#include "security/WSELAREATRABAJO.h"

#include "security/SecurityProgram.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QVMenuBar.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using qv::data::Cursor;

void qv::security::ConfirmWorkArea(Usuario& user) {
    // Copied before the screen runs, so the readings are planned for the area in the user record
    // and not for what the clerk is about to choose.
    const LoginArea area{.branch = user.UsuSuc, .unit = user.UsuUni, .homeBranch = user.UsuSucOrigen,
                         .homeUnit = user.UsuUniOrigen};
    WSELAREATRABAJO screen;
    // Once the screen is up and painted, long before any clerk has read it;
    // at the latest as it closes.
    constexpr int kAfterShownMs = 50;
    // Keeps the plan from being made twice. If the screen closes before the 50 ms are over, the
    // flag is still false and the plan is made after QVObjDsp. The timer has the screen as its
    // context, so a shot still pending is dropped with the screen and cannot reach this local
    // variable later.
    bool planned = false;
    QTimer::singleShot(kAfterShownMs, &screen, [&planned, area] {
        planned = true;
        PlanFirstReadings(area);
    });
    screen.QVObjDsp(user);
    if (!planned) PlanFirstReadings(area);
}

WSELAREATRABAJO::WSELAREATRABAJO() : QVScreen(QStringLiteral("WSELAREATRABAJO")) {
    setCaption(QStringLiteral("Seleccion de  Area de Trabajo"));
    setHelpTopic(QStringLiteral("HLP_WSelAreaTrabajo.htm"));
    setMenuMode(MenuMode::OwnButtons);
    setDesignedPlacement(45, 375, 8820, 3570);

    auto* lay = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Bienvenido"), this));
    Lblwelcome = new QLabel(this);
    Lblwelcome->setObjectName(QStringLiteral("Lblwelcome"));
    head->addWidget(Lblwelcome, 1);
    lay->addLayout(head);
    lay->addWidget(new QLabel(QStringLiteral("Selecciona tu Área de Trabajo:"), this));
    auto* form = new QFormLayout;
    dynQVVSucursal = new QComboBox(this);
    dynQVVSucursal->setObjectName(QStringLiteral("dynQVVSucursal"));
    cmbQVVUnidad = new QComboBox(this);
    cmbQVVUnidad->setObjectName(QStringLiteral("cmbQVVUnidad"));
    cmbQVVAlmacen = new QComboBox(this);
    cmbQVVAlmacen->setObjectName(QStringLiteral("cmbQVVAlmacen"));
    form->addRow(QStringLiteral("Sucursal:"), dynQVVSucursal);
    form->addRow(QStringLiteral("Unidad Operativa:"), cmbQVVUnidad);
    form->addRow(QStringLiteral("Almacen / Area:"), cmbQVVAlmacen);
    lay->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Btn_enter = new QPushButton(QStringLiteral("&Seleccionar"), this);
    Btn_enter->setObjectName(QStringLiteral("Btn_enter"));
    Btn_cancel = new QPushButton(QStringLiteral("&Cerrar"), this);
    Btn_cancel->setObjectName(QStringLiteral("Btn_cancel"));
    Btn_refresh = new QPushButton(QStringLiteral("Re&novar"), this);
    Btn_refresh->setObjectName(QStringLiteral("Btn_refresh"));
    Btn_help = new QPushButton(QStringLiteral("Ay&uda"), this);
    Btn_help->setObjectName(QStringLiteral("Btn_help"));
    for (auto* b : {Btn_enter, Btn_cancel, Btn_refresh, Btn_help}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    lay->addLayout(buttons);

    // activated is emitted for a choice by the clerk, not when code calls setCurrentIndex.
    // selectKey therefore never starts the cascade, and code that selects a key has to load the
    // list below it, as QVStart does.
    connect(dynQVVSucursal, &QComboBox::activated, this, [this](int i) {
        branch_ = short(dynQVVSucursal->itemData(i).toInt());
        loadUnits();
    });
    connect(cmbQVVUnidad, &QComboBox::activated, this, [this](int i) {
        unit_ = short(cmbQVVUnidad->itemData(i).toInt());
        loadWarehouses();
    });
    connect(cmbQVVAlmacen, &QComboBox::activated, this,
            [this](int i) { warehouse_ = short(cmbQVVAlmacen->itemData(i).toInt()); });
    // Each press runs once (a double click is one press), none while the
    // screen's own action runs, and nothing pressed meanwhile afterwards.
    qv::GuardPresses(Btn_enter, this, [this] {
        HandlerScope scope(this);
        select();
    });
    // Leaves without select(), so the work area in frUser stays as it came in.
    qv::GuardPresses(Btn_cancel, this, [this] { Unload(); });
    // Only puts the lists back on the keys held in the members; nothing is read from the database
    // again.
    qv::GuardPresses(Btn_refresh, this, [this] { showSelections(); });
    qv::GuardPresses(Btn_help, this, [this] { ShowHelp(); });
}

void WSELAREATRABAJO::qv_Init_all() {
    frUser.initialize();
    branch_ = unit_ = warehouse_ = 0;
}

void WSELAREATRABAJO::QVPrepare() {
    const auto& p = qv::security::Program();
    dynQVVSucursal->clear();
    struct Item { QString caption; int key; };
    std::vector<Item> items;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W00801"), QStringLiteral("WSELAREATRABAJO"),
                                QStringLiteral("SELECT SucCve, SucDesc FROM %1 ORDER BY SucDesc").arg(p.branchSource));
    // A fetch status of 0 means a row was read; another value, the end of the data included, ends
    // the loop. Column 2 is the caption and column 1 the key.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) items.push_back({qv::RTrim(c.GetText(2)), c.GetShort(1)});
    c.SetClosable();
    for (const auto& it : items) dynQVVSucursal->addItem(it.caption, it.key);
    cmbQVVUnidad->clear();
    // Until a branch is chosen the two lower lists hold this single entry. Its key 0 matches the
    // starting value of unit_ and warehouse_, so showSelections finds it.
    cmbQVVUnidad->addItem(QStringLiteral("-- TODAS LAS UNIDADES --"), 0);
    cmbQVVAlmacen->clear();
    cmbQVVAlmacen->addItem(QStringLiteral("-- TODOS LOS ALMACENES --"), 0);
}

void WSELAREATRABAJO::QVStart() {
    Lblwelcome->setText(frUser.UsuNom);
    // Added behind the branches read by QVPrepare, which must have run before. Key 0 is also the
    // starting value of branch_.
    dynQVVSucursal->addItem(QStringLiteral("-- SELECCIONE SUCURSAL --"), 0);
    selectKey(dynQVVSucursal, 0);
    // The order matters, because loadUnits reads branch_ and sets unit_ back to 0. For home branch
    // 2 and home unit 5, the units of branch 2 are loaded first, unit_ goes from 0 to 5, and then
    // the warehouses of 2 and 5 are read. A home unit without a home branch is not looked at.
    if (frUser.UsuSucOrigen > 0) {
        branch_ = frUser.UsuSucOrigen;
        selectKey(dynQVVSucursal, branch_);
        loadUnits();
        dynQVVSucursal->setEnabled(false);
        if (frUser.UsuUniOrigen > 0) {
            unit_ = frUser.UsuUniOrigen;
            selectKey(cmbQVVUnidad, unit_);
            loadWarehouses();
            cmbQVVUnidad->setEnabled(false);
        }
    }
    showSelections();
}

// A key that is not in the list gives index -1, which leaves the list with nothing selected; the
// member that holds the key keeps its value.
void WSELAREATRABAJO::selectKey(QComboBox* c, int key) {
    const int i = c->findData(key);
    c->setCurrentIndex(i);
}

// Reads the units of branch_, which must be set before the call. The prompt is added last with key
// 0 and selected, so a unit chosen under another branch does not carry over.
void WSELAREATRABAJO::loadUnits() {
    const auto& p = qv::security::Program();
    cmbQVVUnidad->clear();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W00802"), QStringLiteral("WSELAREATRABAJO"),
        QStringLiteral("SELECT SucCve, UopRazon, UopCve FROM %1 WHERE SucCve = ? ORDER BY SucCve, UopCve").arg(p.unitSource));
    c.SetFetchSize(10);
    c.SetShort(1, branch_);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) cmbQVVUnidad->addItem(qv::RTrim(c.GetText(2)), int(c.GetShort(3)));
    c.SetClosable();
    cmbQVVUnidad->addItem(p.unitPrompt, 0);
    unit_ = 0;
    selectKey(cmbQVVUnidad, 0);
}

// Binds both branch_ and unit_, so both must be set first. The warehouse chosen before is dropped,
// and the prompt with key 0 is selected.
void WSELAREATRABAJO::loadWarehouses() {
    const auto& p = qv::security::Program();
    cmbQVVAlmacen->clear();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W00803"), QStringLiteral("WSELAREATRABAJO"),
        QStringLiteral("SELECT UopCve, SucCve, AlmDes, AlmCve FROM %1 WHERE SucCve = ? AND UopCve = ? "
                       "ORDER BY SucCve, UopCve, AlmCve").arg(p.warehouseSource));
    c.SetFetchSize(10);
    c.SetShort(1, branch_);
    c.SetShort(2, unit_);
    // The column numbers follow the order of the SELECT: 3 is AlmDes and 4 is AlmCve. A change to
    // the column list has to be made here too.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) cmbQVVAlmacen->addItem(qv::RTrim(c.GetText(3)), int(c.GetShort(4)));
    c.SetClosable();
    cmbQVVAlmacen->addItem(QStringLiteral("-- SELECCIONE ALMACEN --"), 0);
    warehouse_ = 0;
    selectKey(cmbQVVAlmacen, 0);
}

void WSELAREATRABAJO::showSelections() {
    selectKey(dynQVVSucursal, branch_);
    selectKey(cmbQVVUnidad, unit_);
    selectKey(cmbQVVAlmacen, warehouse_);
}

// The only place where the choice reaches frUser. A level left at 0 is passed on as 0.
void WSELAREATRABAJO::select() {
    frUser.UsuSuc = branch_;
    frUser.UsuUni = unit_;
    frUser.UsuAlm = warehouse_;
    RequestClose();
}

// Action 7 confirms as Btn_enter does, and action 4 does what Btn_refresh does.
void WSELAREATRABAJO::QVMoveMnu(int n) {
    if (n == 7) {
        HandlerScope scope(this);
        select();
    } else if (n == 4) {
        showSelections();
    }
}

// Hands the request to the form that takes the bar's events when that is another screen; without
// the comparison with this, the method would call itself without end.
bool WSELAREATRABAJO::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) {
    qv::QVScreen* events = menuBar.EventsForm();
    if (events && events != this) return events->QVDspMnu(menuBar, id);
    return false;
}

bool WSELAREATRABAJO::QVKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Escape closes without select(), so nothing chosen on the screen reaches frUser.
        RequestClose();
        return true;
    }
    return false;
}
