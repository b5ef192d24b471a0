#include "online/Online.h"

#include "core/OnlineHooks.h"
#include "online/ExchangePageImport.h"

namespace qv {

void RegisterOnline() { SetExchangePageImporter(&ImportExchangePageOf); }

} // namespace qv
