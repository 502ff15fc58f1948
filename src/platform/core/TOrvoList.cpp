/*
 * Raises the out-of-bounds EListError that TOrvoList's index check reports.
 */
#include "platform/core/TOrvoList.h"
#include "platform/core/Exceptions.h"

void RaiseListIndexError(long long index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
