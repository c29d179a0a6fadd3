#pragma once

#include <cstddef>
#include <vector>

namespace gb {

/// A dense block of samples addressed row first: row (along world z), column (along world x)
/// and, for layered maps such as the texture blend map, a layer. Used for height blocks, blend
/// weights and detail densities.
template <class T>
class Grid {
public:
    Grid() = default;
    Grid(int rows, int columns, int layers = 1, T fill = T{})
        : rows(rows > 0 ? rows : 0), columns(columns > 0 ? columns : 0), layers(layers > 0 ? layers : 0),
          values(size_t(this->rows) * size_t(this->columns) * size_t(this->layers), fill) {}

    int Rows() const { return rows; }
    int Columns() const { return columns; }
    int Layers() const { return layers; }
    bool IsEmpty() const { return values.empty(); }

    T& At(int row, int column, int layer = 0) { return values[Index(row, column, layer)]; }
    const T& At(int row, int column, int layer = 0) const { return values[Index(row, column, layer)]; }

    /// The samples, row by row, each row column by column, each sample layer by layer.
    std::vector<T>& Values() { return values; }
    const std::vector<T>& Values() const { return values; }

    bool operator==(const Grid&) const = default;

private:
    size_t Index(int row, int column, int layer) const {
        return (size_t(row) * size_t(columns) + size_t(column)) * size_t(layers) + size_t(layer);
    }

    int rows = 0;
    int columns = 0;
    int layers = 0;
    std::vector<T> values;
};

}  // namespace gb
