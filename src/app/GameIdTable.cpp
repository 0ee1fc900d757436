/*
 * Shifts a place counted from 1 to the vector's own index and answers an empty text outside it.
 */
#include "app/GameIdTable.h"

std::string GameIdTable::operator[](int index) const {
    if (index < 1 || static_cast<size_t>(index) > ids_.size()) return "";
    return ids_[static_cast<size_t>(index) - 1];
}
