/*
 * Passes three of the area's functions to setters, so that callers reach them without including
 * their headers.
 */
#include "online/Online.h"

#include "core/OnlineHooks.h"
#include "online/ExchangePageImport.h"
#include "online/frmOnlineLogin.h"
#include "online/frmQVOnline.h"

namespace qv {

void RegisterOnline()
{
    SetExchangePageImporter(&ImportExchangePageOf);
    SetOnlineLoginOpener(&ShowOnlineLogin);
    SetDayFetchOpener(&ShowQVOnline);
}

} // namespace qv
