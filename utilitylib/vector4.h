#ifndef VECTOR4_H
#define VECTOR4_H

// Also used as an RGBA colour: x red, y green, z blue, w alpha.
class CVector4 {
public:
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double w = 0.0;

  CVector4() = default;
  CVector4(double x_value, double y_value, double z_value, double w_value)
      : x(x_value), y(y_value), z(z_value), w(w_value)
  {
  }

  void Set(double x_value, double y_value, double z_value, double w_value)
  {
    x = x_value;
    y = y_value;
    z = z_value;
    w = w_value;
  }

  void Clamp(double lower, double upper);
};

#endif
