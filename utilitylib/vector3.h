/*
 * A three-component vector in double precision, passed around by value. Normalize and operator*=
 * change the object itself, while the other arithmetic operators return a new vector and leave
 * their operands alone.
 */
#ifndef VECTOR3_H
#define VECTOR3_H

class CVector3 {
public:
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  CVector3() = default;
  CVector3(double x_value, double y_value, double z_value) : x(x_value), y(y_value), z(z_value) {}

  void Set(double x_value, double y_value, double z_value)
  {
    x = x_value;
    y = y_value;
    z = z_value;
  }

  CVector3& operator*=(double factor)
  {
    x *= factor;
    y *= factor;
    z *= factor;
    return *this;
  }

  CVector3 operator+(const CVector3& other) const
  {
    return CVector3(x + other.x, y + other.y, z + other.z);
  }
  CVector3 operator-(const CVector3& other) const
  {
    return CVector3(x - other.x, y - other.y, z - other.z);
  }
  CVector3 operator-() const { return CVector3(-x, -y, -z); }
  CVector3 operator*(double factor) const { return CVector3(x * factor, y * factor, z * factor); }

  void Normalize();
  void Get_Float_Array(float* float_array) const;
};

/* Lets the factor stand on the left, so 2.0 * v equals v * 2.0. */
inline CVector3 operator*(double factor, const CVector3& v)
{
  return v * factor;
}

#endif
