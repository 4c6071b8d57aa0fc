/*
 * Maintains user accounts with their name, password, profile, work place and granted options, and
 * also shows a clerk's own account. QVStart picks the mode from AV15Tipo: "U" gives the full
 * screen, while another value hides the options and loads the session's account. Leaving the
 * account box runs accountLeft, which reads the record and fills the other boxes; confirm gathers
 * the boxes into a Usuario and gives it to PTRNUSER_MOD, which deleteUser also calls.
 * loadedAccount_ and storedProfile_ remember what was last read, and decide whether an account is
 * read again and where the ticks of the options come from.
 */
#include "security/WUSUARIOS.h"

#include "security/PLOGIN_MOD.h"
#include "security/POBTENUSUARIO_MOD.h"
#include "security/PTRNUSER_MOD.h"
#include "security/SecurityProgram.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/BoxFocus.h"
#include "runtime/ui/GridColumns.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/PressGuard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using qv::data::Cursor;

namespace {
QLineEdit* upperField(QWidget* parent, const char* name, int max) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(max);
    // The box is its own context, so the connection ends with it. setText moves the cursor to the
    // end, hence the saved position, and does not emit textEdited, so the handler does not run
    // again for its own change.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
    });
    return e;
}
QComboBox* list(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

WUSUARIOS::WUSUARIOS() : QVScreen(QStringLiteral("WUSUARIOS")) {
    setCaption(QStringLiteral("Usuarios del Sistema"));
    setHelpTopic(QStringLiteral("HLP_WUsuarios.htm"));
    setMenuMode(MenuMode::OwnButtons);
    setDesignedPlacement(45, 375, 12000, 6615);

    auto* lay = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Btn_enter1 = button(this, "Btn_enter1", QStringLiteral("&Guardar"));
    Btn_delete = button(this, "Btn_delete", QStringLiteral("&Eliminar"));
    Btn_cance1 = button(this, "Btn_cance1", QStringLiteral("&Cerrar"));
    Btn_help1 = button(this, "Btn_help1", QStringLiteral("Ay&uda"));
    for (auto* b : {Btn_enter1, Btn_delete, Btn_cance1, Btn_help1}) top->addWidget(b);
    // Deleting, closing and help leave the keyboard where it is: a click on
    // them leaves no box (a blank account is no refusal of them; the delete
    // asks first and names the account typed).
    for (auto* b : {Btn_delete, Btn_cance1, Btn_help1}) b->setFocusPolicy(Qt::TabFocus);
    top->addStretch();
    lay->addLayout(top);

    auto* form = new QFormLayout;
    edtQVVUsuario = upperField(this, "edtQVVUsuario", 20);
    edtQVVNombre = upperField(this, "edtQVVNombre", 45);
    edtQVVPassword = new QLineEdit(this);
    edtQVVPassword->setObjectName(QStringLiteral("edtQVVPassword"));
    edtQVVPassword->setMaxLength(32);
    edtQVVPassword->setEchoMode(QLineEdit::Password);
    edtQVVPwdconf = new QLineEdit(this);
    edtQVVPwdconf->setObjectName(QStringLiteral("edtQVVPwdconf"));
    edtQVVPwdconf->setMaxLength(32);
    edtQVVPwdconf->setEchoMode(QLineEdit::Password);
    dynQVVPercve = list(this, "dynQVVPercve");
    form->addRow(QStringLiteral("Usuario:"), edtQVVUsuario);
    form->addRow(QStringLiteral("Nombre:"), edtQVVNombre);
    form->addRow(QStringLiteral("Contraseña:"), edtQVVPassword);
    form->addRow(QStringLiteral("Confirmar Contraseña:"), edtQVVPwdconf);
    form->addRow(QStringLiteral("Perfil:"), dynQVVPercve);
    lay->addLayout(form);

    cTab16 = new QTabWidget(this);
    cTab16->setObjectName(QStringLiteral("cTab16"));
    auto* place = new QWidget(cTab16);
    auto* placeForm = new QFormLayout(place);
    dynQVVSucursal = list(place, "dynQVVSucursal");
    cmbQVVUnidad = list(place, "cmbQVVUnidad");
    cmbQVVAlmacen = list(place, "cmbQVVAlmacen");
    placeForm->addRow(QStringLiteral("Sucursal:"), dynQVVSucursal);
    placeForm->addRow(QStringLiteral("Unidad Operativa:"), cmbQVVUnidad);
    placeForm->addRow(QStringLiteral("Almacen / Area:"), cmbQVVAlmacen);
    cTab16->addTab(place, QStringLiteral("Ubicacion"));
    auto* rights = new QWidget(cTab16);
    auto* rightsLay = new QVBoxLayout(rights);
    lblOpciones = new QLabel(QStringLiteral("Opciones del Sistema"), rights);
    rightsLay->addWidget(lblOpciones);
    ctrS25gs = new QTableWidget(0, 3, rights);
    ctrS25gs->setObjectName(QStringLiteral("ctrS25gs"));
    ctrS25gs->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Descripcion de la Opcion"), QStringLiteral("Sel")});
    qv::FitColumnsToContents(ctrS25gs);
    // With sorting on, a row could move as soon as its cell in the sort column is set, and
    // loadOptions would put the remaining cells into another row. loadOptions sorts once, after
    // the table is filled.
    ctrS25gs->setSortingEnabled(false);
    rightsLay->addWidget(ctrS25gs);
    auto* selButtons = new QHBoxLayout;
    Btn_sel = button(rights, "Btn_sel", QStringLiteral("&Seleccionar Todas"));
    Btn_desel = button(rights, "Btn_desel", QStringLiteral("&Deseleccionar Todas"));
    selButtons->addWidget(Btn_sel);
    selButtons->addWidget(Btn_desel);
    selButtons->addStretch();
    rightsLay->addLayout(selButtons);
    cTab16->addTab(rights, QStringLiteral("Permisos"));
    lay->addWidget(cTab16, 1);

    // The account and the confirmation are checked every time the clerk
    // leaves them; an account left as it was loaded is not read again (what
    // was typed for it stays, the passwords of a refused save too); the
    // confirmation is cleared when a password is typed anew.
    qv::OnLeave(edtQVVUsuario, this, [this] {
        if (!blankAccountRefused() && qv::RTrim(edtQVVUsuario->text()) != loadedAccount_)
            accountLeft();
    });
    qv::OnLeaveEdited(edtQVVPassword, this, [this] { passwordLeft(); });
    qv::OnLeave(edtQVVPwdconf, this, [this] { confirmationLeft(); });
    // Another profile means other proposed options, so the table is built anew and ticks set by
    // hand are lost.
    connect(dynQVVPercve, &QComboBox::activated, this, [this](int) { loadOptions(); });
    connect(dynQVVSucursal, &QComboBox::activated, this, [this](int) { loadUnits(short(keyOf(dynQVVSucursal))); });
    connect(cmbQVVUnidad, &QComboBox::activated, this,
            [this](int) { loadWarehouses(short(keyOf(dynQVVSucursal)), short(keyOf(cmbQVVUnidad))); });
    // Each press runs once (a double click is one press), none while the
    // screen's own action runs, and nothing pressed meanwhile afterwards.
    qv::GuardPresses(Btn_enter1, this, [this] { confirm(); });
    qv::GuardPresses(Btn_delete, this, [this] { deleteUser(); });
    qv::GuardPresses(Btn_cance1, this, [this] { Unload(); });
    qv::GuardPresses(Btn_help1, this, [this] { ShowHelp(); });
    qv::GuardPresses(Btn_sel, this, [this] { setAll(true); });
    qv::GuardPresses(Btn_desel, this, [this] { setAll(false); });
    // A double click on an option row saves the user through the same confirm() as Btn_enter1.
    connect(ctrS25gs, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { qv::RunPressed(this, [this] { confirm(); }); });
}

// An empty loadedAccount_ means that nothing has been read yet, so the first account typed differs
// from it and is read when the clerk leaves the box.
void WUSUARIOS::qv_Init_all() {
    AV26Sistem.clear();
    AV15Tipo.clear();
    storedProfile_ = 0;
    loadedAccount_.clear();
    ownAccount_ = false;
}

int WUSUARIOS::keyOf(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); }

// A key that is not in the list leaves nothing selected, and keyOf then answers 0.
void WUSUARIOS::selectKey(QComboBox* c, int key) { c->setCurrentIndex(c->findData(key)); }

// Without a main form the text is dropped, so callers need not ask whether there is one.
void WUSUARIOS::status(const QString& text) {
    if (auto* f = qv::MainForm::Instance()) f->SetPanel(3, text);
}

void WUSUARIOS::QVPrepare() {
    const auto& p = qv::security::Program();
    dynQVVPercve->clear();
    Cursor& prof = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W01101"), QStringLiteral("WUSUARIOS"),
                                   QStringLiteral("SELECT PerCve, PerDesc FROM ZEP.PERFILES ORDER BY PerDesc"));
    for (int st = prof.FetchFirst(); st == 0; st = prof.FetchNext())
        dynQVVPercve->addItem(qv::RTrim(prof.GetText(2)), int(prof.GetShort(1)));
    prof.SetClosable();
    // Adding the first item to an empty combo box makes it the current one. The index is put back
    // so that no profile looks chosen before an account has been read.
    dynQVVPercve->setCurrentIndex(-1);
    dynQVVSucursal->clear();
    Cursor& br = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W01102"), QStringLiteral("WUSUARIOS"),
                                 QStringLiteral("SELECT SucCve, SucDesc FROM %1 ORDER BY SucDesc").arg(p.branchSource));
    for (int st = br.FetchFirst(); st == 0; st = br.FetchNext())
        dynQVVSucursal->addItem(qv::RTrim(br.GetText(2)), int(br.GetShort(1)));
    br.SetClosable();
    cmbQVVUnidad->clear();
    cmbQVVUnidad->addItem(QStringLiteral("-- TODAS LAS UNIDADES --"), 0);
    cmbQVVAlmacen->clear();
    cmbQVVAlmacen->addItem(QStringLiteral("-- TODOS LOS ALMACENES --"), 0);
    cTab16->setCurrentIndex(0);
}

void WUSUARIOS::QVStart() {
    ctrS25gs->setEnabled(true);
    // The entry for all branches goes behind those read by QVPrepare, which must have run first.
    dynQVVSucursal->addItem(QStringLiteral("-- TODAS LAS SUCURSALES --"), 0);
    selectKey(dynQVVSucursal, 0);
    if (AV15Tipo.trimmed() == u"U") {
        edtQVVUsuario->setFocus();
        // The account is normally still blank here, so no option rows are added. The call still
        // decides which controls are free, and with an empty user table it selects and locks the
        // administrator profile.
        loadOptions();
        return;
    }
    // Own account: the account of the session only.
    ownAccount_ = true;
    ctrS25gs->hide();
    Btn_sel->hide();
    Btn_desel->hide();
    lblOpciones->hide();
    // The session's account is set when a login is granted; an empty one means that there is no
    // session, and the screen closes after the message.
    const QString account = qv::security::Session::Account();
    if (account.isEmpty()) {
        qv::ShowMessage(QStringLiteral("Error: Corrupción en el SISTEMA, <<UserLogin>> no existe"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        RequestClose();
        return;
    }
    edtQVVUsuario->setText(account);
    // ownAccount_ is already set at this point, so the record is read without its options.
    accountLeft();
    edtQVVUsuario->setEnabled(false);
    edtQVVPassword->setFocus();
}

bool WUSUARIOS::firstUse() const { return !POBTENUSUARIO_MOD::AnyUser(); }

// A profile without a row, such as key 0 when none is chosen, counts as not administrator. The
// text is read before SetClosable, while the cursor is still on its row.
bool WUSUARIOS::profileIsAdmin(short profile) const {
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W01103"), QStringLiteral("WUSUARIOS"),
                                QStringLiteral("SELECT PerAdmin FROM ZEP.PERFILES WHERE PerCve = ?"));
    c.SetShort(1, profile);
    const bool admin = c.FetchFirst() == 0 && qv::RTrim(c.GetText(1)) == u"S";
    c.SetClosable();
    return admin;
}

// The loop runs to the end, so the highest key wins: with profiles 1 and 4 marked as administrator
// the answer is 4. Without a marked profile it is 0.
short WUSUARIOS::adminProfile() const {
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W01104"), QStringLiteral("WUSUARIOS"),
                                QStringLiteral("SELECT PerCve FROM ZEP.PERFILES WHERE PerAdmin = 'S' ORDER BY PerCve"));
    short last = 0;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) last = c.GetShort(1);
    c.SetClosable();
    return last;
}

// True means refused: the account is blank, the clerk has been told and the keyboard is back in
// the box. Callers must stop then.
bool WUSUARIOS::blankAccountRefused() {
    if (!qv::RTrim(edtQVVUsuario->text()).trimmed().isEmpty()) return false;
    qv::ShowMessage(QStringLiteral("Error:No se permiten Cuentas NULAS"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    edtQVVUsuario->setFocus();
    return true;
}

// Reads the record of the typed account and replaces what the other boxes show. It serves a new
// account too; found then only changes the text of the status panel.
void WUSUARIOS::accountLeft() {
    if (blankAccountRefused()) return;
    const QString account = qv::RTrim(edtQVVUsuario->text());
    Usuario u;
    QString found;
    POBTENUSUARIO_MOD::Execute(AV26Sistem, account, u, found);
    // Remembered for an account that was not found as well; otherwise leaving the box again would
    // wipe what has been typed for the new user.
    loadedAccount_ = account;
    edtQVVNombre->setText(u.UsuNom);
    edtQVVPassword->clear();   // never shown: blank keeps the stored password
    edtQVVPwdconf->clear();
    // Must be set before loadOptions runs, since that method compares the chosen profile with it
    // to tell the user's own options from those a profile proposes.
    storedProfile_ = u.PerCve;
    selectKey(dynQVVPercve, u.PerCve);
    selectKey(dynQVVSucursal, u.UsuSuc);
    // A list has to be filled before its key can be selected. loadUnits first tries to keep the
    // unit shown for the account before, and the selectKey after it puts this user's unit in its
    // place; the warehouse goes the same way.
    loadUnits(u.UsuSuc);
    selectKey(cmbQVVUnidad, u.UsuUni);
    loadWarehouses(u.UsuSuc, u.UsuUni);
    selectKey(cmbQVVAlmacen, u.UsuAlm);
    if (!ownAccount_) loadOptions();
    status(found == u"S" ? QStringLiteral("Modificando Usuario") : QStringLiteral("Nuevo Usuario"));
}

void WUSUARIOS::passwordLeft() {
    // A password of blanks only counts as none typed, and the confirmation is then left as it is.
    if (!qv::RTrim(edtQVVPassword->text()).isEmpty()) {
        edtQVVPwdconf->clear();
        status(QStringLiteral("Confirme su CONTRASEÑA"));
    }
}

// Blanks at the end are ignored on both sides. Two empty boxes agree, which is how a user is saved
// without a new password. False makes confirm() stop before it saves anything.
bool WUSUARIOS::confirmationLeft() {
    if (qv::RTrim(edtQVVPassword->text()) != qv::RTrim(edtQVVPwdconf->text())) {
        qv::ShowMessage(QStringLiteral("Error: La contraseña no es la misma, intente de nuevo"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        edtQVVPwdconf->setFocus();
        return false;
    }
    return true;
}

// Unlike the list in WSELAREATRABAJO, this one tries to keep the chosen unit. If unit 3 was
// selected and the new branch has only units 1 and 2, findData gives -1, nothing is selected, and
// keyOf answers 0 as it does for all units.
void WUSUARIOS::loadUnits(short branch) {
    const int keep = keyOf(cmbQVVUnidad);
    cmbQVVUnidad->clear();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W01105"), QStringLiteral("WUSUARIOS"),
        QStringLiteral("SELECT UopCve, UopRazon FROM %1 WHERE SucCve = ? ORDER BY SucCve, UopCve")
            .arg(qv::security::Program().unitSource));
    c.SetFetchSize(9);
    c.SetShort(1, branch);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) cmbQVVUnidad->addItem(qv::RTrim(c.GetText(2)), int(c.GetShort(1)));
    c.SetClosable();
    cmbQVVUnidad->addItem(QStringLiteral("-- TODAS LAS UNIDADES --"), 0);
    selectKey(cmbQVVUnidad, keep);
}

// Keeps the chosen warehouse in the same way as loadUnits keeps the unit. A unit of 0 is bound as
// it stands: the query has no separate case for all units.
void WUSUARIOS::loadWarehouses(short branch, short unit) {
    const int keep = keyOf(cmbQVVAlmacen);
    cmbQVVAlmacen->clear();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W01106"), QStringLiteral("WUSUARIOS"),
        QStringLiteral("SELECT AlmCve, AlmDes FROM %1 WHERE SucCve = ? AND UopCve = ? ORDER BY SucCve, UopCve, AlmCve")
            .arg(qv::security::Program().warehouseSource));
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) cmbQVVAlmacen->addItem(qv::RTrim(c.GetText(2)), int(c.GetShort(1)));
    c.SetClosable();
    cmbQVVAlmacen->addItem(QStringLiteral("-- TODOS LOS ALMACENES --"), 0);
    selectKey(cmbQVVAlmacen, keep);
}

// Builds the options table anew, ticks the rows and decides whether the clerk may change them. The
// ticks have three sources: all options for the first account with an administrator profile, the
// user's own rows when the stored profile is chosen, and otherwise the rows of the chosen profile.
// The table is emptied first, so ticks not yet saved are lost.
void WUSUARIOS::loadOptions() {
    if (ownAccount_) return;
    status(QStringLiteral("Cargando Opciones..."));
    ctrS25gs->setRowCount(0);
    const QString account = qv::RTrim(edtQVVUsuario->text());
    const short profile = short(keyOf(dynQVVPercve));
    const bool adminProfileChosen = profileIsAdmin(profile);
    // The administrator is told by the database: only the first account of
    // an empty user table is registered as administrator here.
    const bool adminAccount = firstUse();
    if (!account.trimmed().isEmpty()) {
        Cursor& opts = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W01107"), QStringLiteral("WUSUARIOS"),
                                       QStringLiteral("SELECT OpcID, OpcDesc FROM ZEP.OPCIONES ORDER BY OpcID"));
        opts.SetFetchSize(9);
        struct Row { QString id, desc; };
        // The options are gathered first, so the opts cursor is finished with before the lookups
        // for the single rows begin.
        std::vector<Row> rows;
        for (int st = opts.FetchFirst(); st == 0; st = opts.FetchNext()) rows.push_back({opts.GetText(1), opts.GetText(2)});
        opts.SetClosable();
        Cursor& granted = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W01108"), QStringLiteral("WUSUARIOS"),
            QStringLiteral("SELECT OpcID FROM ZEP.USUARIO1 WHERE UsuCta = ? AND OpcID = ?"));
        Cursor& proposed = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W01109"), QStringLiteral("WUSUARIOS"),
            QStringLiteral("SELECT OpcID FROM ZEP.PERFILES1 WHERE PerCve = ? AND OpcID = ?"));
        for (const Row& r : rows) {
            // For a user stored with profile 2, choosing 2 takes the ticks from ZEP.USUARIO1, what
            // the user really holds; choosing 3 takes them from ZEP.PERFILES1, what that profile
            // proposes. Going back to 2 shows the user's own options again.
            bool sel = false;
            if (adminAccount && adminProfileChosen) {
                sel = true;
            } else if (profile == storedProfile_) {
                granted.SetText(1, account);
                granted.SetText(2, r.id);
                // Only the existence of a row counts: status 0 means that the user holds this
                // option. The cursor is released on each turn because the next row binds it again.
                sel = granted.FetchFirst() == 0;
                granted.SetClosable();
            } else {
                proposed.SetShort(1, profile);
                proposed.SetText(2, r.id);
                sel = proposed.FetchFirst() == 0;
                proposed.SetClosable();
            }
            const int row = ctrS25gs->rowCount();
            ctrS25gs->insertRow(row);
            auto* id = new QTableWidgetItem(r.id);
            // confirm() reads the id back from this cell, so the clerk must not be able to edit
            // it.
            id->setFlags(id->flags() & ~Qt::ItemIsEditable);
            auto* desc = new QTableWidgetItem(r.desc);
            desc->setFlags(desc->flags() & ~Qt::ItemIsEditable);
            auto* check = new QTableWidgetItem;
            // The flags are given as a whole and leave out ItemIsEditable, so the cell can be
            // ticked but not typed in.
            check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            check->setCheckState(sel ? Qt::Checked : Qt::Unchecked);
            ctrS25gs->setItem(row, 0, id);
            ctrS25gs->setItem(row, 1, desc);
            ctrS25gs->setItem(row, 2, check);
        }
    }
    status(QString());
    dynQVVPercve->setEnabled(true);
    // The ticks can be changed only when neither administrator case holds. With an administrator
    // profile they are shown but locked.
    const bool free = !adminAccount && !adminProfileChosen;
    ctrS25gs->setEnabled(free);
    Btn_sel->setEnabled(free);
    Btn_desel->setEnabled(free);
    if (free) {
        // Sorts by description. The rows move as a whole, so id and tick stay together, and
        // confirm() does not depend on the order.
        ctrS25gs->sortItems(1, Qt::AscendingOrder);
    } else if (adminAccount) {
        // The first account of an empty user table gets the administrator profile, and the list is
        // locked on it. Selecting by code does not emit activated, so loadOptions is not started
        // again from here.
        selectKey(dynQVVPercve, adminProfile());
        dynQVVPercve->setEnabled(false);
    }
}

// Changes the ticks on the screen only; they reach the database with the next confirm(). A row
// without a cell in the third column is passed over.
void WUSUARIOS::setAll(bool on) {
    for (int r = 0; r < ctrS25gs->rowCount(); ++r)
        if (auto* it = ctrS25gs->item(r, 2)) it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void WUSUARIOS::confirm() {
    if (ownAccount_) {
        edtQVVNombre->setFocus();
        return;
    }
    // The leaves' checks again, whichever way the save came (the keyboard
    // still in a box, the button of a window without the keyboard): a blank
    // account, an account typed and not read yet, a confirmation that differs.
    if (blankAccountRefused()) return;
    const QString account = qv::RTrim(edtQVVUsuario->text());
    // This has to come before the boxes are gathered, because accountLeft fills them from the
    // record of the account.
    if (account != loadedAccount_) accountLeft();
    if (!confirmationLeft()) return;
    Usuario u;
    u.UsuCta = account;
    u.UsuNom = qv::RTrim(edtQVVNombre->text());
    u.PerCve = short(keyOf(dynQVVPercve));
    u.UsuPwd = edtQVVPassword->text();
    u.UsuSuc = short(keyOf(dynQVVSucursal));
    u.UsuUni = short(keyOf(cmbQVVUnidad));
    u.UsuAlm = short(keyOf(cmbQVVAlmacen));
    // Written only while the stored value reads "<NONE>"; an administrator account already noted
    // there is not replaced by later saves.
    if (PREADADMSYS_MOD::Read(QStringLiteral("Administracion\\UserAdm")) == u"<NONE>")
        PWRITEADMSYS_MOD::Execute(AV26Sistem, QStringLiteral("Administracion\\UserAdm"), account);
    // Only ticked rows go into the record. The id comes from the first column of the same row, so
    // it fits whichever way the table is sorted.
    for (int r = 0; r < ctrS25gs->rowCount(); ++r) {
        auto* check = ctrS25gs->item(r, 2);
        if (check && check->checkState() == Qt::Checked) u.AddOption(ctrS25gs->item(r, 0)->text());
    }
    // "A" is sent for a new user and for a changed one alike; the screen does not tell
    // PTRNUSER_MOD which of the two it is.
    const bool saved = PTRNUSER_MOD::Execute(AV26Sistem, u, QStringLiteral("A"));
    // The passwords in the record are dropped whether or not the save went through. The rest of u
    // stays usable, and PerCve is still read below.
    u.ForgetPasswords();
    // A save that did not go through keeps what was typed, the password and
    // its confirmation too, so that the next "Guardar" saves them.
    if (saved) {
        edtQVVPassword->clear();
        edtQVVPwdconf->clear();
        // The saved profile is now the stored one, so the next loadOptions reads the user's own
        // options for it and no longer the profile's proposal.
        storedProfile_ = u.PerCve;
        status(QStringLiteral("Modificando Usuario"));
    }
    edtQVVUsuario->setFocus();
}

void WUSUARIOS::deleteUser() {
    if (!qv::AskYesNo(QStringLiteral("¿Desea Eliminar el Usuario?"), {}, qv::MsgAnswer::No)) return;
    Usuario u;
    // The account is the only field filled for a delete, which is asked for with "B"; confirm()
    // sends the full record with "A".
    u.UsuCta = qv::RTrim(edtQVVUsuario->text());
    if (!PTRNUSER_MOD::Execute(AV26Sistem, u, QStringLiteral("B"))) return;   // not deleted: told, the user stays
    // deleted: what the screen still shows is a new user's, saved only by a new "Aceptar"
    storedProfile_ = 0;
    // With storedProfile_ back at 0, a later loadOptions takes the ticks from the profile chosen
    // on the screen and no longer looks for rows of the deleted user.
    status(QStringLiteral("Nuevo Usuario"));
}

// Action 4 loads the options again as F5 does, and action 7 saves as Btn_enter1 does.
void WUSUARIOS::QVMoveMnu(int n) {
    if (n == 4) loadOptions();
    else if (n == 7) confirm();
}

// F5 builds the options table anew, so ticks not yet saved are lost. Escape asks for the close
// without saving what was typed.
bool WUSUARIOS::QVKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        loadOptions();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        RequestClose();
        return true;
    }
    return false;
}
