#include "data/LangList.h"

int LangList::translate = 0;
