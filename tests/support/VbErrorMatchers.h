#pragma once

#include <gtest/gtest.h>

#include "vb/VbError.h"

/// Expects `statement` to throw a VbError with the given number.
#define EXPECT_VB_ERROR(statement, expectedNumber)                                       \
    do {                                                                                 \
        try {                                                                            \
            statement;                                                                   \
            ADD_FAILURE() << "expected VbError " << (expectedNumber) << " from "         \
                          << #statement;                                                 \
        } catch (const ::ebron::vb::VbError& e) {                                        \
            EXPECT_EQ(e.number(), (expectedNumber)) << e.description();                  \
        }                                                                                \
    } while (false)
