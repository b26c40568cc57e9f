// The empty album catalogue: the 189 bytes that Create writes unchanged as a
// new catalogue file (registered among the resources as type "MYRES", name
// "schema"). Its lock_byte holds a user count of 4, which Create copies as it is.
#pragma once

#include <array>
#include <cstdint>

constexpr std::size_t SCHEMA_IMAGE_SIZE = 189;

extern const std::array<std::uint8_t, SCHEMA_IMAGE_SIZE> SCHEMA_IMAGE;
