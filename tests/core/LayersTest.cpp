/*
 * Checks that a layer number turns into a one-bit mask: PlayerBow gives 256, bit 8, and 33 − 32 =
 * 1 gives 2.
 */
#include <gtest/gtest.h>

#include "core/Layers.h"

namespace fw::core {
namespace {

TEST(LayersTest, MaskIsOneBitPerLayer) {
    EXPECT_EQ(Layers::Mask(Layers::Layer::PlayerBow), 256);
    EXPECT_EQ(Layers::Mask(Layers::Layer::Menu), 2097152);
    EXPECT_EQ(Layers::Mask(Layers::Layer::Default), 1);
    EXPECT_EQ(Layers::Mask(Layers::Layer(33)), 2) << "layers wrap modulo 32";
}

}  // namespace
}  // namespace fw::core
