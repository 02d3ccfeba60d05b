// document_form.h: the shared document form is declared with the dictionary
// (debko/dict/document_form.h) so that every document folder may use it;
// it is built here.
#pragma once

#include "debko/dict/document_form.h"
