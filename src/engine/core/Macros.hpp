/*
 * Joins two tokens into one after expanding macros in both.
 */
#pragma once

// `##` pastes its operands unexpanded, so GB_CAT needs this second step.
#define GB_CAT_INNER(a, b) a##b
#define GB_CAT(a, b) GB_CAT_INNER(a, b)
