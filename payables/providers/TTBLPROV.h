#pragma once
// TTBLPROV, "Catálogo de Proveedores": the payables providers (ZEP.PROV) and,
// on the line level below each provider, its bank data per branch and
// operative unit (ZEP.TBLPROV), shown one account at a time.
//
// The provider row is written when the clerk goes on to its accounts; each
// account is written as it is confirmed or left; provider and accounts are
// committed together when the accounts are left for the provider fields or
// the screen closes. Deleting a provider deletes its accounts with it and
// commits at once; a provider with contra-recibos or delivery notes stays.
//
// Rights: a user whose work branch is not 1 cannot change the address block,
// payment place, RFC, type, telephone and status. Only the provider-account
// editors (setting "ProviderAccountEditors" of UMOSKARIN.INI, accounts
// compared exactly) may type the bank, account and CLABE; of them only the
// head office's (branch 1) choose the branch and unit of an account, the
// others always work on their own branch and unit.

#include "runtime/screens/TransactionScreen.h"
#include "runtime/ui/AccountList.h"

#include <QStringList>

namespace payables {

class TTBLPROV : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TTBLPROV();
    static const qv::screens::TransactionDecl& Declaration();
    // Puts the screen in the screen registry (once).
    static void Register();
    // The provider-account editors of the installation's settings (the
    // account compared without trailing blanks).
    static qv::AccountList AccountEditors();

    short SucCve = 0;   // the user's work branch
    short UopCve = 0;   // the user's work unit
    QString Usuario;    // the logged-in account: stamps every row written
    QV_SCREEN_PARAMS(SucCve, UopCve, Usuario)

    bool IsAccountEditor() const;

protected:
    void QVPrepare() override;

private:
    qv::AccountList editors_;
};

} // namespace payables
