// document_list.h: the shared document list is declared with the dictionary
// (debko/dict/document_list.h) so that every document folder may use it;
// it is built here.
#pragma once

#include "debko/dict/document_list.h"
