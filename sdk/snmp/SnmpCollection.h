// A list of values an SNMP operation collects (the addresses a discovery found), in the order
// they came, duplicates kept.
#pragma once
#include <cstddef>
#include <vector>

template <class T> class SnmpCollection {
public:
    int size() const { return static_cast<int>(items_.size()); }
    SnmpCollection& operator+=(const T& item) {
        items_.push_back(item);
        return *this;
    }
    const T& operator[](int index) const { return items_.at(static_cast<size_t>(index)); }
    void clear() { items_.clear(); }
    typename std::vector<T>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T>::const_iterator end() const { return items_.end(); }

private:
    std::vector<T> items_;
};
