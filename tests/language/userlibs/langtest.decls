; The test helper library (tests/language/langtest.cpp)
.lib "langtest.dll"
%lt_sum10%a%b%c%d%e%f%g%h%i%j
#lt_mixed%a#x$s%b#y#z#w#v#u#t#r#q%c$s2
$lt_format$name%count#scale=1.5
%lt_negate%v
%lt_apply@function%value
#lt_sum_calls@function%count
%lt_each@function%count
