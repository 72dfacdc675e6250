#pragma once

#include <cstddef>

namespace ebron::resources {

/// The fields of a group-table row (ResourceGroups).
enum GroupField : std::size_t {
    GroupId,
    GroupName,
    DefaultFlag,
    ResourceId,
    ResourceName,
    Category,
    SubCategory
};
inline constexpr std::size_t groupFields = 7;

/// The fields of a group-defaults row (ResourceGroupDefaults).
enum DefaultsField : std::size_t {
    DefaultGroupId,
    DefaultGroupName,
    DefaultResourceId,
    DefaultSlot
};
/// The fields of a group-views row (ResourceGroupViews).
enum ViewsField : std::size_t { ViewId, ViewGroupName, VisibleCount, TotalCount };
/// Fields of a group-defaults, group-views or resource row.
inline constexpr std::size_t otherFields = 4;

}  // namespace ebron::resources
